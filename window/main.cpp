// SPDX-License-Identifier: MIT
#include "window/application_style.h"
#include "window/zizore.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Names the desktop entry, so that a task bar or dock can match the window to it (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.mirebolt.Mirebolt"));
    window::UseApplicationStyle();
    window::ZiZore calculator;
    calculator.show();
    return QApplication::exec();
}
