// SPDX-License-Identifier: MIT
#include "window_driver.h"

#include "window/frame/application_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <clocale>
#include <locale>

namespace window_testing {

void PinLocale() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    QLocale::setDefault(QLocale::c());
}

std::unique_ptr<window::ZiZore> OpenWindow() {
    // Locale and style are set first so that the widgets are created under them.
    PinLocale();
    window::UseApplicationStyle();
    auto calculator = std::make_unique<window::ZiZore>();
    calculator->show();
    calculator->activateWindow();
    if (!QTest::qWaitForWindowActive(calculator.get())) {
        // The window is destroyed on this path, so callers must check for null before using the
        // result.
        return nullptr;
    }
    return calculator;
}

bool WindowTest::Open() {
    calculator_ = OpenWindow();
    return calculator_ != nullptr;
}

bool AnswerBox(const std::function<void()>& open, ShownBox& shown, const std::function<void()>& whileOpen) {
    bool answered = false;
    QTimer poll;
    poll.setInterval(5);
    // open() blocks in the box's own event loop, and that loop is what delivers these timeouts.
    // The timer therefore has to be running before open() is called.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        // Stopped before whileOpen, which may process events and would otherwise let this handler
        // start again for the same box.
        poll.stop();
        // Copied before the click, since the box may not outlive it.
        shown = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        if (whileOpen) {
            whileOpen();
        }
        // Closes the box, which lets the blocked open() return.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        answered = true;
    });
    poll.start();
    QWidget* active = QApplication::activeWindow();
    open();
    // Still running if no box came up; answered is then false.
    poll.stop();
    // A desktop's window manager hands the activation back once the box is gone; the offscreen platform
    // has none.
    if (active != nullptr) {
        active->activateWindow();
        // Without an answered box the wait is skipped; with one, a window that doesn't become
        // active again turns the result to false.
        answered = answered && QTest::qWaitForWindowActive(active);
    }
    return answered;
}

QString ControlText(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        return combo->currentText();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
        return field->text();
    }
    if (const auto* result = qobject_cast<const QPlainTextEdit*>(control)) {
        return result->toPlainText();
    }
    // The last case is unchecked: a control that is none of the kinds above must be a button.
    return static_cast<const QAbstractButton*>(control)->text();
}

QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

} // namespace window_testing
