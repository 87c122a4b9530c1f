// SPDX-License-Identifier: MIT
#include "window/frame/application_style.h"

#include <QApplication>
#include <QStyleFactory>

namespace window {

void UseApplicationStyle() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

} // namespace window
