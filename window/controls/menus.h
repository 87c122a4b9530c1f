// SPDX-License-Identifier: MIT
#pragma once

#include "form/calculator_form.h"

#include <QKeySequence>
#include <QList>

class QAction;
class QMenuBar;

namespace window {

// The File and Help menus, each item calling its handler of the form.
void CreateMenus(QMenuBar* bar, form::CalculatorForm& form);

// The items' shortcuts, which the editors' own keys must leave to the menus.
QList<QKeySequence> MenuShortcuts();

// The item of the bar's menus that the keys are the shortcut of, if any.
QAction* MenuItemOf(const QMenuBar* bar, const QKeySequence& keys);

} // namespace window
