// SPDX-License-Identifier: MIT
#include "window/background_widget.h"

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

void BackgroundWidget::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

// Rectangle by rectangle: clipped to one rectangle, the painter copies and fills pixels directly, where the whole
// region between the controls would take it through its general path, spread over a pool of threads it would
// start for the purpose.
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
