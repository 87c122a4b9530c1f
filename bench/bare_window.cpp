// SPDX-License-Identifier: MIT
// The yardstick for the calculator's start-up: a Qt main window of the same size and style with the same
// menu bar, and nothing else.
#include "window/frame/application_style.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    window::UseApplicationStyle();
    QMainWindow bare;
    bare.setWindowTitle("Bare Qt window");
    QMenu* file = bare.menuBar()->addMenu("File");
    file->addAction("&Background On\\Off")->setShortcut(QKeySequence("Ctrl+B"));
    file->addAction("&Exit")->setShortcut(QKeySequence("Ctrl+E"));
    QMenu* help = bare.menuBar()->addMenu("Help");
    help->addAction("How to use the MRB")->setShortcut(QKeySequence("Ctrl+H"));
    help->addAction("&About")->setShortcut(QKeySequence("Ctrl+A"));
    auto* client = new QWidget(&bare);
    client->setFixedSize(500, 250);
    bare.setCentralWidget(client);
    bare.show();
    return QApplication::exec();
}
