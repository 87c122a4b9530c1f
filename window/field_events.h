// SPDX-License-Identifier: MIT
#pragma once

#include "form/calculator_form.h"

#include <QKeySequence>
#include <QList>
#include <QObject>

#include <map>
#include <set>

class QComboBox;
class QLineEdit;
class QString;
class QWidget;

namespace window {

// Watches the window's controls and turns their raw events into the form's handlers: each typed character
// before it is inserted, each leave of a field for another control of the window. It also keeps the menu
// shortcuts working inside editors, whose own editing keys would otherwise take them first, and keeps the
// wheel away from boxes the player is not working in.
class FieldEvents : public QObject {
    Q_OBJECT

public:
    using KeyHandler = void (form::CalculatorForm::*)(char32_t&);
    using LeaveHandler = void (form::CalculatorForm::*)();

    FieldEvents(form::CalculatorForm& form, QWidget* window, QList<QKeySequence> menuShortcuts);

    void RouteField(QWidget* field, QLineEdit* textPart, KeyHandler key, LeaveHandler leave);
    // A closed box turns with the wheel only while it has the focus.
    void GuardWheel(QComboBox* box);
    void GuardShortcuts(QWidget* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Route {
        QLineEdit* textPart;
        KeyHandler key;
        LeaveHandler leave;
    };

    bool IsMenuShortcut(const QEvent* event) const;
    bool DropsRejected(const Route& route, const QString& text);
    bool DropsRejectedKey(const Route& route, const QEvent* event);
    bool DropsRejectedCommit(const Route& route, const QEvent* event);
    void FieldLost(const QObject* field, const Route& route);
    void FocusMoved(const QWidget* now);
    bool IsControlOfThisWindow(const QWidget* widget) const;

    form::CalculatorForm& form_;
    QWidget* window_;
    QList<QKeySequence> menuShortcuts_;
    std::map<const QObject*, Route> routes_;
    std::set<const QObject*> wheelGuarded_;
    // The field the menu bar took the focus from: it is left only when the focus goes on to another control.
    const QObject* fieldBehindMenus_ = nullptr;
};

} // namespace window
