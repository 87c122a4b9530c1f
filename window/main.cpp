// SPDX-License-Identifier: MIT
#include "window/address_space.h"
#include "window/frame/application_style.h"
#include "window/no_display.h"
#include "window/zizore.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The program takes no command line, and Qt gets none either: its own options (-reverse, -qwindowtitle,
    // -qwindowgeometry, -style ...) would change the fixed design. Qt is given only the program's name.
    int qtArgumentCount = argc > 0 ? 1 : 0;
    window::EndWhenTheWindowCannotFit();
    // On Wayland the windows wear the compositor's decorations or draw their own title bar, never the toolkit's;
    // and the toolkit, asked whether it may draw its own, would start EGL and load the graphics driver to answer,
    // nearly doubling the start's cost, though the window is drawn into shared memory.
    qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    window::SayWhenThereIsNoDisplay();
    QApplication application(qtArgumentCount, argv);
    window::DisplayFound();
    // The toolkit looks for some of its plugins only once it needs them (the readers of its own pictures, at the
    // first message box), and would look in the program's folder too, which may lie on a mount that has hung by
    // then. What the program takes from its folder (the platform's plugin, on Windows) it has taken by now.
    QCoreApplication::removeLibraryPath(QCoreApplication::applicationDirPath());
    // Names the desktop entry, so that a task bar or dock can match the window to it (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.mirebolt.Mirebolt"));
    window::UseApplicationStyle();
    window::ZiZore calculator;
    calculator.show();
    // Where no window manager gives a new window the keyboard, the window takes it itself, as after a box.
    calculator.activateWindow();
    return QApplication::exec();
}
