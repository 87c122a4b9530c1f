// SPDX-License-Identifier: MIT
#include "window/frame/latin_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

#include <array>
#include <string_view>
#include <utility>

namespace window {
namespace {

// The US layout's letter keys, row by row, by their scan codes in set 1.
struct KeyRow {
    quint32 first;
    std::string_view letters;
};
constexpr std::array<KeyRow, 3> kUsLetterRows = {{{0x10, "qwertyuiop"}, {0x1e, "asdfghjkl"}, {0x2c, "zxcvbnm"}}};

// The US layout's letter on the key, when the key gave a letter of another script; 0 otherwise.
char UsLetterOf(const QKeyEvent& key) {
    const int given = key.key();
    const bool otherScript = given > 0xff && given <= 0xffff && QChar(static_cast<char16_t>(given)).isLetter();
    if (!otherScript || key.nativeScanCode() < kKeyCodeBase) {
        return 0;
    }
    const quint32 code = key.nativeScanCode() - kKeyCodeBase;
    for (const KeyRow& row : kUsLetterRows) {
        if (code >= row.first && code < row.first + row.letters.size()) {
            return row.letters[code - row.first];
        }
    }
    return 0;
}

Qt::Key KeyOfLetter(char letter) {
    return static_cast<Qt::Key>(Qt::Key_A + (letter - 'a'));
}

} // namespace

QKeyCombination ShortcutKeysOf(const QKeyEvent& key) {
    const char letter = UsLetterOf(key);
    return letter == 0 ? key.keyCombination() : QKeyCombination(key.modifiers(), KeyOfLetter(letter));
}

LatinKeys::LatinKeys(QWidget* window, ShortcutOf shortcutOf)
    : QObject(window), window_(window), shortcutOf_(std::move(shortcutOf)) {
    qApp->installEventFilter(this);
}

// Such a key matches no shortcut, so it comes as a press to the control or the menu that has the keyboard.
bool LatinKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    const char letter = UsLetterOf(*key);
    if (letter == 0) {
        return false;
    }
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
        if ((key->modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier) {
            return false;
        }
        // An open menu finds an item by the text its key gives.
        QKeyEvent latin(QEvent::KeyPress, KeyOfLetter(letter), key->modifiers(), QString(QLatin1Char(letter)));
        QCoreApplication::sendEvent(menu, &latin);
        return true;
    }
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget == nullptr || widget->window() != window_ || QApplication::activeModalWidget() != nullptr) {
        return false;
    }
    QAction* item = shortcutOf_(QKeySequence(QKeyCombination(key->modifiers(), KeyOfLetter(letter))));
    if (item == nullptr || !item->isEnabled()) {
        return false;
    }
    item->trigger();
    return true;
}

} // namespace window
