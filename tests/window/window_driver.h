// SPDX-License-Identifier: MIT
#pragma once

#include "window/zizore.h"

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>

class QWidget;

namespace window_testing {

// What a message box showed before the test closed it.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Sets the C library's, the C++ library's and Qt's locale to the plain "C" one, whatever the machine is set to.
void PinLocale();

// Opens the calculator window as a player sees it, in the "C" locale: shown, active, the focus where it starts.
std::unique_ptr<window::ZiZore> OpenWindow();

// A test class of the window: `calculator_` holds the window once Open() has opened it, as the class's
// initTestCase does where its tests share one window.
class WindowTest : public QObject {
    Q_OBJECT

protected:
    // Whether the window opened; a test takes it as QVERIFY(Open()).
    bool Open();

    std::unique_ptr<window::ZiZore> calculator_;
};

// A test class whose every test meets a window of its own.
class FreshWindowTest : public WindowTest {
    Q_OBJECT

protected slots:
    void init() { QVERIFY(Open()); }
    void cleanup() { calculator_.reset(); }
};

template <typename Widget = QWidget>
Widget* Find(const window::ZiZore& window, const char* name) {
    return window.findChild<Widget*>(QString::fromLatin1(name));
}

// Runs `open`, which is expected to show a modal message box, and answers the box as a player would by
// clicking its OK button; `whileOpen` runs while the box is up. Returns what the box showed, or nothing
// in `shown` when no box came up.
bool AnswerBox(const std::function<void()>& open, ShownBox& shown, const std::function<void()>& whileOpen = {});

// The text a control shows, whatever its kind.
QString ControlText(const QWidget* control);

// The focused control's object name, or an empty text.
QString FocusName();

} // namespace window_testing
