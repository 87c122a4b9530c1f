// SPDX-License-Identifier: MIT
#pragma once

#include "window/frame/kept_input.h"

#include <QKeyCombination>
#include <QObject>

class QKeyEvent;
class QWidget;

namespace window {

// On a layout without Latin letters (Russian, Greek, Hebrew or Arabic alone) the keys B, A, H and E give no B, A,
// H or E, and the menus' shortcuts and access letters would do nothing. A letter key that gives a letter of another
// script acts as the letter it bears on the US layout, as browsers and office programs have it; a Latin layout's
// keys keep their own letters (AZERTY's Ctrl+A stays the key labelled A).

// What the toolkit gives as a key's scan code: Windows' own (PC set 1); on Linux the keymap's key code, which X11
// and Wayland count from 8 above the kernel's, whose codes for these keys are set 1's.
#ifdef Q_OS_WIN
inline constexpr quint32 kKeyCodeBase = 0;
#else
inline constexpr quint32 kKeyCodeBase = 8;
#endif

// The key's combination, with its letter made the US layout's when it gave one of another script.
QKeyCombination ShortcutKeysOf(const QKeyEvent& key);

// Runs the window's menu items by such keys, and hands an open menu their access letters.
class LatinKeys : public QObject {
    Q_OBJECT

public:
    using ShortcutOf = KeptInput::ShortcutOf; // finds the menu item that keys are the shortcut of
    LatinKeys(QWidget* window, ShortcutOf shortcutOf);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    ShortcutOf shortcutOf_;
};

} // namespace window
