// SPDX-License-Identifier: MIT
#include "window/frame/kept_input.h"

#include "window/frame/latin_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <utility>
#include <vector>

namespace window {
namespace {

// Keys reach the window as a whole, which hands them to its focus; clicks and the wheel are kept for a control.
bool IsKey(const QEvent* event) {
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
}

bool IsClick(const QEvent* event) {
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
           event->type() == QEvent::MouseButtonDblClick;
}

// A touch or a pen could press a control as a click does; unlike a click it is not replayed, only held off.
bool IsTouchOrPen(const QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

KeptInput::KeptInput(QWidget* window, ShortcutOf shortcutOf)
    : QObject(window), window_(window), shortcutOf_(std::move(shortcutOf)) {}

void KeptInput::StartKeeping() {
    qApp->installEventFilter(this);
}

void KeptInput::StopKeeping() {
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
}

bool KeptInput::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // no shortcut now: its key is kept, and the shortcut runs when the key is handed on
        return true;
    }
    if (event->type() == QEvent::Close && watched == static_cast<QObject*>(window_->windowHandle())) {
        closeKept_ = true;
        event->ignore();
        return true;
    }
    if (!watched->isWindowType()) {
        if (event->type() == QEvent::InputMethod) {
            kept_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
            return true;
        }
        return false;
    }
    if (IsKey(event)) {
        kept_.push_back({watched, std::unique_ptr<QEvent>(event->clone())}); // the window hands it to its focus
        return true;
    }
    if (IsClick(event) || event->type() == QEvent::Wheel) {
        KeepPointer(static_cast<const QSinglePointEvent*>(event));
        return true;
    }
    return IsTouchOrPen(event);
}

// A click or a turn of the wheel goes to the control under the pointer, a release to the control pressed; each
// is kept as that control's own event, which it takes whether or not the window is active when it is handed on.
void KeptInput::KeepPointer(const QSinglePointEvent* event) {
    const QPoint at = event->position().toPoint();
    QWidget* control = window_->childAt(at);
    if (event->type() == QEvent::MouseButtonRelease && pressed_ != nullptr) {
        control = pressed_;
    }
    if (control == nullptr) {
        control = window_;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        pressed_ = control;
    }
    const QPointF local = control->mapFrom(window_, event->position());
    std::unique_ptr<QEvent> own;
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<const QWheelEvent*>(event);
        own = std::make_unique<QWheelEvent>(local, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                                            wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted());
    } else {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        own = std::make_unique<QMouseEvent>(mouse->type(), local, mouse->scenePosition(), mouse->globalPosition(),
                                            mouse->button(), mouse->buttons(), mouse->modifiers());
    }
    kept_.push_back({control, std::move(own)});
}

void KeptInput::HandOn() {
    if (QApplication::activeModalWidget() != nullptr) {
        return; // the box's own closing hands it on
    }
    std::vector<bool> repeated(kept_.size());
    for (std::size_t index = 0; index < kept_.size(); ++index) {
        repeated[index] = kept_[index].event->type() == QEvent::KeyPress && RepeatsTheKeyBefore(index);
    }
    for (std::size_t index = 0; index < kept_.size(); ++index) {
        Kept& kept = kept_[index];
        if (kept.receiver != nullptr) {
            if (kept.event->type() == QEvent::KeyPress) {
                HandOnKey(kept.receiver, std::move(kept.event), repeated[index]);
            } else {
                QCoreApplication::postEvent(kept.receiver, kept.event.release());
            }
        }
    }
    kept_.clear();
    if (std::exchange(closeKept_, false)) {
        QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
    }
}

// Whether the kept key press at `index` is one that the system repeats for a key held down. X11 repeats a key as a
// release and a press at the same time, which the toolkit tells from a real release only if the press has already
// arrived when it reads the release: on a busy machine it often has not. The time tells them apart all the same.
bool KeptInput::RepeatsTheKeyBefore(std::size_t index) const {
    const auto* press = static_cast<const QKeyEvent*>(kept_[index].event.get());
    if (press->isAutoRepeat()) {
        return true;
    }
    if (index == 0 || kept_[index - 1].event->type() != QEvent::KeyRelease) {
        return false;
    }
    const auto* release = static_cast<const QKeyEvent*>(kept_[index - 1].event.get());
    return release->key() == press->key() && release->timestamp() == press->timestamp();
}

// A posted key reaches its control, but no shortcut: a menu's shortcut is run as its menu item, once for a key held
// down through the wait: each repeat would run it again, and a switch-on that fails brings a message of its own.
void KeptInput::HandOnKey(QObject* receiver, std::unique_ptr<QEvent> event, bool repeated) {
    const auto* key = static_cast<const QKeyEvent*>(event.get());
    if (QAction* item = shortcutOf_(QKeySequence(ShortcutKeysOf(*key)))) {
        if (!repeated) {
            QMetaObject::invokeMethod(item, &QAction::trigger, Qt::QueuedConnection);
        }
        return;
    }
    QCoreApplication::postEvent(receiver, event.release());
}

} // namespace window
