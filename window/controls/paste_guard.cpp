// SPDX-License-Identifier: MIT
#include "window/controls/paste_guard.h"

#include "window/controls/edit_menu.h"
#include "window/controls/result_box.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace window {
namespace {

bool HasPrimarySelection() {
    return QGuiApplication::clipboard()->supportsSelection();
}

// The paste keys of the platform; on X11 Ctrl+Shift+Insert pastes the primary selection.
std::optional<Selection> PasteKey(const QKeyEvent* key) {
    if (HasPrimarySelection() && key->key() == Qt::Key_Insert &&
        key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return Selection::Primary;
    }
    if (key->matches(QKeySequence::Paste)) {
        return Selection::Clipboard;
    }
    return std::nullopt;
}

// Whether the editor is still its window's focus, whether or not the window has the keyboard now. The text comes
// a moment after the key, and the window may lose the keyboard meanwhile (another window opens; on Wayland, a
// virtual keyboard goes) without the paste being lost; moving on to another control takes it from the field.
bool StillWhereAsked(const QWidget* editor) {
    while (editor->focusProxy() != nullptr) {
        editor = editor->focusProxy();
    }
    return editor->window()->focusWidget() == editor;
}

} // namespace

PasteGuard::PasteGuard(QObject* parent) : QObject(parent), fetch_(this) {}

void PasteGuard::Guard(QWidget* keys, QLineEdit* editor) {
    Watch(keys, editor);
    Watch(editor, editor);
}

void PasteGuard::Guard(ResultBox* box) {
    Watch(box, box);
    Watch(box->viewport(), box);
}

void PasteGuard::Watch(QWidget* watched, QWidget* editor) {
    editors_[watched] = editor;
    watched->installEventFilter(this);
    connect(watched, &QObject::destroyed, this, [this, watched] { editors_.erase(watched); });
}

// A box's text part goes before the box does, and the box still has events on its way out.
bool PasteGuard::eventFilter(QObject* watched, QEvent* event) {
    const auto editor = editors_.find(watched);
    return editor != editors_.end() && editor->second != nullptr && Handle(editor->second, event);
}

bool PasteGuard::Handle(QWidget* editor, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (const std::optional<Selection> which = PasteKey(static_cast<QKeyEvent*>(event))) {
            Paste(editor, *which);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton || !HasPrimarySelection()) {
            return false;
        }
        // The text goes where the button was let go, in place of nothing.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->deselect();
        } else {
            auto* box = static_cast<QPlainTextEdit*>(editor);
            box->setTextCursor(box->cursorForPosition(mouse->position().toPoint())); // the viewport's own point
        }
        Paste(editor, Selection::Primary);
        return true;
    }
    case QEvent::ContextMenu:
        ShowMenu(editor, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

void PasteGuard::Paste(QWidget* editor, Selection which) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        fetch_.Fetch(which, line->maxLength(), [line = QPointer(line)](const QString& text) {
            if (line != nullptr && StillWhereAsked(line)) {
                line->insert(text);
            }
        });
    } else {
        fetch_.Fetch(which, ResultBox::kLongestText,
                     [box = QPointer(static_cast<ResultBox*>(editor))](const QString& text) {
                         if (box != nullptr && StillWhereAsked(box)) {
                             box->InsertFitted(text);
                         }
                     });
    }
}

void PasteGuard::ShowMenu(QWidget* editor, const QPoint& where) {
    const auto paste = [this, editor = QPointer(editor)] {
        if (editor != nullptr) {
            Paste(editor, Selection::Clipboard);
        }
    };
    QMenu* menu = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        menu = EditMenu(line, paste);
    } else {
        menu = EditMenu(static_cast<QPlainTextEdit*>(editor), paste);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(where);
}

} // namespace window
