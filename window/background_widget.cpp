// SPDX-License-Identifier: MIT
#include "window/background_widget.h"

#include <QPaintEvent>
#include <QPainter>

namespace window {

BackgroundWidget::BackgroundWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("Background");
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
}

void BackgroundWidget::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void BackgroundWidget::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(event->rect().topLeft(), picture_, event->rect());
}

} // namespace window
