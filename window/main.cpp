// SPDX-License-Identifier: MIT
#include "window/application_style.h"
#include "window/zizore.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    window::UseApplicationStyle();
    window::ZiZore calculator;
    calculator.show();
    return QApplication::exec();
}
