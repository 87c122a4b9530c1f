// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QKeySequence;
class QSinglePointEvent;
class QWidget;

namespace window {

// What the player does while the window waits on the picture file: keys, clicks, the wheel, an input method's
// text and the title bar's close. It is kept and handed on, in the order it came, once the command that waited
// has ended and no message box is up. Handed on at once, it would start a second command inside the first; left
// to the window system, it would reach the message box that reports a failed read, and be lost. A touch or a pen
// is held off alone.
class KeptInput : public QObject {
    Q_OBJECT

public:
    // `shortcutOf` finds the menu item that keys are the shortcut of.
    using ShortcutOf = std::function<QAction*(const QKeySequence& keys)>;
    KeptInput(QWidget* window, ShortcutOf shortcutOf);

    void StartKeeping();
    // Also takes what the window system still holds back of the input that came during the wait.
    void StopKeeping();
    // Posts what was kept, to be handled after the command that is running; nothing while a message box is up.
    void HandOn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Kept {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    void KeepPointer(const QSinglePointEvent* event);
    void HandOnKey(QObject* receiver, std::unique_ptr<QEvent> event, bool repeated);
    bool RepeatsTheKeyBefore(std::size_t index) const;

    QWidget* window_;
    ShortcutOf shortcutOf_;
    std::vector<Kept> kept_;
    QPointer<QWidget> pressed_; // the control the last kept press went to
    bool closeKept_ = false;
};

} // namespace window
