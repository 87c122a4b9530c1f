// SPDX-License-Identifier: MIT
#include "window/message_box.h"

#include "form/form_view.h"

#include <QMessageBox>
#include <QString>

namespace window {
namespace {

// The only button the calculator's boxes have; its code is what closing a box answers.
constexpr int kOkAnswer = 1;

} // namespace

int ShowMessageBox(QWidget* parent, std::string_view text, int style, std::string_view title) {
    QMessageBox box(parent);
    box.setObjectName("MessageBox");
    box.setWindowTitle(QString::fromUtf8(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromUtf8(text));
    box.setIcon((style & form::kInformationIcon) != 0 ? QMessageBox::Information : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    if ((style & form::kSetForeground) != 0) {
        box.show();
        box.raise();
        box.activateWindow();
    }
    box.exec();
    // Where no window manager hands the keyboard back, the window takes it again itself, so that its shortcuts
    // work on without a click into it.
    if (parent != nullptr) {
        parent->activateWindow();
    }
    return kOkAnswer;
}

} // namespace window
