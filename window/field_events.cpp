// SPDX-License-Identifier: MIT
#include "window/field_events.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QWidget>

#include <utility>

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

bool IsMenuBar(const QWidget* widget) {
    return qobject_cast<const QMenuBar*>(widget) != nullptr;
}

} // namespace

FieldEvents::FieldEvents(form::CalculatorForm& form, QWidget* window, QList<QKeySequence> menuShortcuts)
    : form_(form), window_(window), menuShortcuts_(std::move(menuShortcuts)) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

void FieldEvents::RouteField(QWidget* field, QLineEdit* textPart, KeyHandler key, LeaveHandler leave) {
    routes_[field] = {textPart, key, leave};
    field->installEventFilter(this);
}

void FieldEvents::GuardWheel(QComboBox* box) {
    box->setFocusPolicy(Qt::StrongFocus); // the wheel gives no box the focus
    wheelGuarded_.insert(box);
    box->installEventFilter(this);
}

void FieldEvents::GuardShortcuts(QWidget* editor) {
    editor->installEventFilter(this);
}

bool FieldEvents::IsMenuShortcut(const QEvent* event) const {
    const auto* key = static_cast<const QKeyEvent*>(event);
    return menuShortcuts_.contains(QKeySequence(key->keyCombination()));
}

// One character is judged and then left to the editor to insert; several arriving at once (a key that types
// more than one, an input method's commit) are judged and typed one by one, each as if typed alone.
bool FieldEvents::DropsRejected(const Route& route, const QString& text) {
    const QList<uint> characters = text.toUcs4();
    if (characters.size() == 1) {
        char32_t code = characters.front();
        (form_.*route.key)(code);
        return code == 0;
    }
    for (const uint character : characters) {
        char32_t code = character;
        (form_.*route.key)(code);
        if (code != 0) {
            route.textPart->insert(QString::fromUcs4(&code, 1));
        }
    }
    return true;
}

bool FieldEvents::DropsRejectedKey(const Route& route, const QEvent* event) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    return TypesCharacters(key) && DropsRejected(route, key->text());
}

bool FieldEvents::DropsRejectedCommit(const Route& route, const QEvent* event) {
    const QString commit = static_cast<const QInputMethodEvent*>(event)->commitString();
    return !commit.isEmpty() && DropsRejected(route, commit);
}

bool FieldEvents::IsControlOfThisWindow(const QWidget* widget) const {
    return widget != nullptr && widget->window() == window_ && !IsMenuBar(widget);
}

// Message boxes, menus, list popups and other programs take the focus without leaving the field. The menu
// bar takes it too while the player uses the menus from the keyboard; the field is left only if the focus then
// goes on to another control.
void FieldEvents::FieldLost(const QObject* field, const Route& route) {
    const QWidget* next = QApplication::focusWidget();
    if (next != nullptr && next->window() == window_ && IsMenuBar(next)) {
        fieldBehindMenus_ = field;
    } else if (IsControlOfThisWindow(next) && next != field) {
        (form_.*route.leave)();
    }
}

void FieldEvents::FocusMoved(const QWidget* now) {
    if (fieldBehindMenus_ == nullptr || !IsControlOfThisWindow(now)) {
        return;
    }
    const QObject* field = std::exchange(fieldBehindMenus_, nullptr);
    if (now != field) {
        (form_.*routes_.at(field).leave)();
    }
}

bool FieldEvents::eventFilter(QObject* watched, QEvent* event) {
    const auto route = routes_.find(watched);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Left unaccepted, the key goes on to the menu's shortcut instead of the editor.
        return IsMenuShortcut(event);
    case QEvent::KeyPress:
        return route != routes_.end() && DropsRejectedKey(route->second, event);
    case QEvent::InputMethod:
        return route != routes_.end() && DropsRejectedCommit(route->second, event);
    case QEvent::FocusOut:
        if (route != routes_.end()) {
            FieldLost(watched, route->second);
        }
        return false;
    case QEvent::Wheel:
        if (wheelGuarded_.contains(watched) && !static_cast<QWidget*>(watched)->hasFocus()) {
            event->accept(); // nothing else turns either
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace window
