// SPDX-License-Identifier: MIT
#include "window/controls/edit_menu.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <type_traits>

namespace window {
namespace {

// Builds an editor's context menu afresh for each request, with one template serving both editor
// types. The overloads of StateOf reduce the editor to five flags, MenuOf sets each item enabled
// or disabled from them, and the items act on the editor when triggered, except Paste, which runs
// the caller's function.
QString WithShortcut(const QString& label, QKeySequence::StandardKey key) {
    // QMenu shows what follows the tab in its shortcut column. It is text only and binds no key.
    return label + u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

struct EditState {
    bool undo;
    bool redo;
    bool selection;
    bool everythingSelected;
    bool empty;
};

EditState StateOf(const QLineEdit* editor) {
    return {editor->isUndoAvailable(), editor->isRedoAvailable(), editor->hasSelectedText(),
            editor->selectedText() == editor->text(), editor->text().isEmpty()};
}

EditState StateOf(const QPlainTextEdit* box) {
    const QTextCursor cursor = box->textCursor();
    // The document counts its closing paragraph separator as a character, which no selection
    // covers: "abc" counts 4, and selecting all of it spans 3.
    return {box->document()->isUndoAvailable(), box->document()->isRedoAvailable(), cursor.hasSelection(),
            cursor.selectionEnd() - cursor.selectionStart() == box->document()->characterCount() - 1,
            box->document()->isEmpty()};
}

template <typename Editor>
QMenu* MenuOf(Editor* editor, const std::function<void()>& paste) {
    // Taken once, so the items do not follow later changes of the editor; a menu kept for a second
    // showing would have stale ones.
    const EditState state = StateOf(editor);
    auto* menu = new QMenu(editor);
    menu->setObjectName("editMenu");
    const auto add = [menu](const QString& label, bool enabled, const std::function<void()>& act) {
        QAction* action = menu->addAction(label);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, menu, act);
    };
    add(WithShortcut(QLineEdit::tr("&Undo"), QKeySequence::Undo), state.undo, [editor] { editor->undo(); });
    add(WithShortcut(QLineEdit::tr("&Redo"), QKeySequence::Redo), state.redo, [editor] { editor->redo(); });
    menu->addSeparator();
    add(WithShortcut(QLineEdit::tr("Cu&t"), QKeySequence::Cut), state.selection, [editor] { editor->cut(); });
    add(WithShortcut(QLineEdit::tr("&Copy"), QKeySequence::Copy), state.selection, [editor] { editor->copy(); });
    add(WithShortcut(QLineEdit::tr("&Paste"), QKeySequence::Paste), true, paste);
    add(QLineEdit::tr("Delete"), state.selection, [editor] {
        // QPlainTextEdit has no del(). With nothing selected, del() would take the character after
        // the cursor, but the item is enabled only with a selection.
        if constexpr (std::is_same_v<Editor, QLineEdit>) {
            editor->del();
        } else {
            editor->textCursor().removeSelectedText();
        }
    });
    menu->addSeparator();
    add(WithShortcut(QLineEdit::tr("Select All"), QKeySequence::SelectAll), !state.empty && !state.everythingSelected,
        [editor] { editor->selectAll(); });
    return menu;
}

} // namespace

QMenu* EditMenu(QLineEdit* editor, const std::function<void()>& paste) {
    return MenuOf(editor, paste);
}

QMenu* EditMenu(QPlainTextEdit* box, const std::function<void()>& paste) {
    return MenuOf(box, paste);
}

} // namespace window
