#include "window/field_events.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace window {
namespace {

// Tab and Shift+Tab move the focus; they are not characters typed into a field.
bool MovesFocus(const QKeyEvent* key) {
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

bool IsReturn(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

FieldEvents::FieldEvents(form::CalculatorForm& form, QWidget* window, QList<QKeySequence> menuShortcuts)
    : QObject(window), form_(form), window_(window), menuShortcuts_(std::move(menuShortcuts)) {}

void FieldEvents::RouteField(QWidget* field, KeyHandler key, LeaveHandler leave) {
    routes_[field] = {key, leave};
    field->installEventFilter(this);
}

void FieldEvents::GuardRaceBox(QWidget* raceBox) {
    raceBoxes_.insert(raceBox);
    raceBox->installEventFilter(this);
}

void FieldEvents::GuardShortcuts(QWidget* editor) {
    editor->installEventFilter(this);
}

bool FieldEvents::IsMenuShortcut(const QEvent* event) const {
    const auto* key = static_cast<const QKeyEvent*>(event);
    return menuShortcuts_.contains(QKeySequence(key->keyCombination()));
}

// A character reaches the field only if the form's key handler leaves its code in place.
bool FieldEvents::DropsRejectedKey(const Route& route, QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QList<uint> characters = key->text().toUcs4();
    if (characters.isEmpty() || MovesFocus(key)) {
        return false;
    }
    char32_t code = characters.front();
    (form_.*route.key)(code);
    return code == 0;
}

// Text composed by an input method arrives without a key press; it passes only as one permitted character.
bool FieldEvents::DropsRejectedCommit(const Route& route, QEvent* event) {
    const auto* input = static_cast<QInputMethodEvent*>(event);
    const QList<uint> characters = input->commitString().toUcs4();
    if (characters.isEmpty()) {
        return false;
    }
    char32_t code = characters.front();
    if (characters.size() == 1) {
        (form_.*route.key)(code);
    }
    return characters.size() != 1 || code == 0;
}

// When the focus goes to a message box, a menu, a list popup or another program, the field is not left.
bool FieldEvents::IsLeaveToAnotherControl(const QObject* field) const {
    const QWidget* next = QApplication::focusWidget();
    return next != nullptr && next != field && next->window() == window_;
}

bool FieldEvents::eventFilter(QObject* watched, QEvent* event) {
    const auto route = routes_.find(watched);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Left unaccepted, the key goes on to the menu's shortcut instead of the editor.
        return IsMenuShortcut(event);
    case QEvent::KeyPress:
        if (route != routes_.end()) {
            return DropsRejectedKey(route->second, event);
        }
        return raceBoxes_.contains(watched) && IsReturn(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        return route != routes_.end() && DropsRejectedCommit(route->second, event);
    case QEvent::FocusOut:
        if (route != routes_.end() && IsLeaveToAnotherControl(watched)) {
            (form_.*route->second.leave)();
        }
        return false;
    default:
        return false;
    }
}

} // namespace window
