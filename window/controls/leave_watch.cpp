// SPDX-License-Identifier: MIT
#include "window/controls/leave_watch.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QWidget>

#include <utility>

namespace window {
namespace {

bool IsMenuBar(const QWidget* widget) {
    return qobject_cast<const QMenuBar*>(widget) != nullptr;
}

} // namespace

LeaveWatch::LeaveWatch(form::CalculatorForm& form, const QWidget* window) : form_(form), window_(window) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

void LeaveWatch::Watch(QWidget* field, Command leave) {
    leaves_[field] = leave;
    field->installEventFilter(this);
}

bool LeaveWatch::IsControlOfThisWindow(const QWidget* widget) const {
    return widget != nullptr && widget->window() == window_ && !IsMenuBar(widget);
}

// Message boxes, menus, list popups and other programs take the focus without leaving the field. The menu
// bar takes it too while the player uses the menus from the keyboard; the field is left only if the focus then
// goes on to another control.
void LeaveWatch::FieldLost(const QObject* field, Command leave) {
    const QWidget* next = QApplication::focusWidget();
    if (next != nullptr && next->window() == window_ && IsMenuBar(next)) {
        fieldBehindMenus_ = field;
    } else if (IsControlOfThisWindow(next) && next != field) {
        (form_.*leave)();
    }
}

void LeaveWatch::FocusMoved(const QWidget* now) {
    if (fieldBehindMenus_ == nullptr || !IsControlOfThisWindow(now)) {
        return;
    }
    const QObject* field = std::exchange(fieldBehindMenus_, nullptr);
    if (now != field) {
        (form_.*leaves_.at(field))();
    }
}

bool LeaveWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (const auto leave = leaves_.find(watched); leave != leaves_.end()) {
            FieldLost(watched, leave->second);
        }
    }
    return false;
}

} // namespace window
