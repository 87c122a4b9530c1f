// SPDX-License-Identifier: MIT
#include "window/controls/entry_filter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace window {
namespace {

// Whether a key types characters, judged by the key rather than by the text the platform attaches to it: X11
// gives Delete the text "\x7f". Editing, moving and function keys type nothing and never reach a key handler;
// Backspace, Return and Escape type the control characters that the handler swallows, and Tab moves the focus.
bool TypesCharacters(const QKeyEvent* key) {
    if (key->text().isEmpty()) {
        return false;
    }
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        // Qt numbers the keys that stand for no character from Key_Escape up; Key_unknown carries text that
        // the platform found no key for.
        return key->key() < Qt::Key_Escape || key->key() == Qt::Key_unknown;
    }
}

} // namespace

EntryFilter::EntryFilter(form::CalculatorForm& form) : form_(form) {}

void EntryFilter::Watch(QWidget* field, QLineEdit* textPart, KeyHandler key) {
    entries_[field] = {textPart, key};
    field->installEventFilter(this);
}

// One character is judged and then left to the editor to insert; several arriving at once (a key that types
// more than one, an input method's commit) are judged and typed one by one, each as if typed alone. Returns
// whether the event is used up: a lone character that the rules refuse, or several, which are typed here.
bool EntryFilter::JudgeAndConsume(const Entry& entry, const QString& text) {
    const QList<uint> characters = text.toUcs4();
    if (characters.size() == 1) {
        char32_t code = characters.front();
        (form_.*entry.key)(code);
        return code == 0;
    }
    for (const uint character : characters) {
        char32_t code = character;
        (form_.*entry.key)(code);
        if (code != 0) {
            entry.textPart->insert(QString::fromUcs4(&code, 1));
        }
    }
    return true;
}

bool EntryFilter::eventFilter(QObject* watched, QEvent* event) {
    const auto entry = entries_.find(watched);
    if (entry == entries_.end()) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        return TypesCharacters(key) && JudgeAndConsume(entry->second, key->text());
    }
    if (event->type() == QEvent::InputMethod) {
        const QString commit = static_cast<const QInputMethodEvent*>(event)->commitString();
        return !commit.isEmpty() && JudgeAndConsume(entry->second, commit);
    }
    return false;
}

} // namespace window
