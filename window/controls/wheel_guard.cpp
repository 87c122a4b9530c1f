// SPDX-License-Identifier: MIT
#include "window/controls/wheel_guard.h"

#include <QComboBox>
#include <QEvent>

namespace window {

WheelGuard::WheelGuard(QObject* parent) : QObject(parent) {}

void WheelGuard::Guard(QComboBox* box) {
    // Tab and clicks still focus the box but the wheel cannot; otherwise a turn could focus it
    // first and so pass the filter's check.
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(this);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    // The cast relies on Guard installing this filter only on combo boxes.
    if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
        event->accept(); // nothing else turns either
        return true;
    }
    return false;
}

} // namespace window
