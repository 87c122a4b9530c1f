// SPDX-License-Identifier: MIT
#include "window/controls/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <map>

namespace window {
namespace {

using form::CalculatorForm;

// One table feeds the menu bar, the search for an item by its keys and the list of shortcuts that
// ControlRoutes gives to ShortcutGuard, so the three cannot disagree. CreateMenus must have filled
// a bar before MenuItemOf can find anything in it.
struct MenuItem {
    const char* menu;
    const char* name;
    const char* text;
    QKeyCombination shortcut;
    void (CalculatorForm::*handler)();
};

const std::array<MenuItem, 4> kMenuItems = {{
    {"File", "Background_Toggle", "&Background On\\Off", Qt::CTRL | Qt::Key_B,
     &CalculatorForm::Background_Toggle_Click},
    {"File", "Exit", "&Exit", Qt::CTRL | Qt::Key_E, &CalculatorForm::Exit_Click},
    {"Help", "Howto", "How to use the MRB", Qt::CTRL | Qt::Key_H, &CalculatorForm::Howto_Click},
    {"Help", "About", "&About", Qt::CTRL | Qt::Key_A, &CalculatorForm::About_Click},
}};

} // namespace

void CreateMenus(QMenuBar* bar, CalculatorForm& form) {
    std::map<QString, QMenu*> menus;
    for (const MenuItem& item : kMenuItems) {
        // A reference into the map: the first row of a menu finds null and stores the new menu
        // there, and later rows reuse it. Menus thus stand in the order of their first rows.
        QMenu*& menu = menus[item.menu];
        if (menu == nullptr) {
            menu = bar->addMenu(item.menu);
            menu->setObjectName(item.menu);
        }
        QAction* action = menu->addAction(item.text);
        action->setObjectName(item.name);
        action->setShortcut(QKeySequence(item.shortcut));
        // Holds the form by reference, so the form must outlive the actions.
        QObject::connect(action, &QAction::triggered, action, [&form, handler = item.handler] { (form.*handler)(); });
    }
}

QAction* MenuItemOf(const QMenuBar* bar, const QKeySequence& keys) {
    for (const MenuItem& item : kMenuItems) {
        if (QKeySequence(item.shortcut) == keys) {
            // Searches by object name, so item names must stay unique.
            return bar->findChild<QAction*>(item.name);
        }
    }
    return nullptr;
}

QList<QKeySequence> MenuShortcuts() {
    QList<QKeySequence> shortcuts;
    for (const MenuItem& item : kMenuItems) {
        shortcuts.append(QKeySequence(item.shortcut));
    }
    return shortcuts;
}

} // namespace window
