// SPDX-License-Identifier: MIT
// The yardstick for the calculator's start-up: a Qt main window of the same size and style with the same
// menu bar, and nothing else. It is Qt alone, so that it stays the same yardstick while the project's code changes.
#include "launched_programs.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion")); // the style the calculator draws with
    QMainWindow bare;
    bare.setWindowTitle(kBareTitle);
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
