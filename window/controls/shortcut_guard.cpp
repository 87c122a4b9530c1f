// SPDX-License-Identifier: MIT
#include "window/controls/shortcut_guard.h"

#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace window {

ShortcutGuard::ShortcutGuard(QList<QKeySequence> menuShortcuts, QObject* parent)
    : QObject(parent), menuShortcuts_(std::move(menuShortcuts)) {}

void ShortcutGuard::Guard(QWidget* editor) {
    editor->installEventFilter(this);
}

// Left unaccepted, the key goes on to the menu's shortcut instead of the editor.
bool ShortcutGuard::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    return menuShortcuts_.contains(QKeySequence(key->keyCombination()));
}

} // namespace window
