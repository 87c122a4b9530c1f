// SPDX-License-Identifier: MIT
#include "window/pictures/background_widget.h"

#include <QPaintEvent>
#include <QPainter>

namespace window {

BackgroundWidget::BackgroundWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("Background");
    setAttribute(Qt::WA_OpaquePaintEvent); // it paints every pixel itself
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
}

// A translucent picture is laid over black once, here. The widget paints opaquely, so Qt clears nothing before a
// repaint, and a picture drawn with its alpha at every repaint would build up over what it drew the time before.
void BackgroundWidget::SetPicture(const QPixmap& picture) {
    if (picture.hasAlphaChannel()) {
        QPixmap opaque(picture.size());
        opaque.fill(Qt::black);
        QPainter(&opaque).drawPixmap(0, 0, picture);
        picture_ = opaque;
    } else {
        picture_ = picture;
    }
    update();
}

// Rectangle by rectangle: clipped to one rectangle, the painter copies and fills pixels directly; clipped to the
// whole region between the controls, it would go its general way, through a pool of threads.
void BackgroundWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect pictured = picture_.rect();
    for (const QRect& rect : event->region()) {
        painter.setClipRect(rect);
        if (!pictured.contains(rect)) {
            painter.fillRect(rect, Qt::black);
        }
        if (const QRect drawn = rect & pictured; !drawn.isEmpty()) {
            painter.drawPixmap(drawn.topLeft(), picture_, drawn);
        }
    }
}

} // namespace window
