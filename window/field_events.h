#pragma once

#include "form/calculator_form.h"

#include <QKeySequence>
#include <QList>
#include <QObject>

#include <map>
#include <set>

class QWidget;

namespace window {

// Watches the window's controls and turns their raw events into the form's handlers: each typed character
// before it is inserted, each leave of a field for another control of the window. It also keeps the menu
// shortcuts working inside editors, whose own editing keys would otherwise take them first.
class FieldEvents : public QObject {
public:
    using KeyHandler = void (form::CalculatorForm::*)(char32_t&);
    using LeaveHandler = void (form::CalculatorForm::*)();

    FieldEvents(form::CalculatorForm& form, QWidget* window, QList<QKeySequence> menuShortcuts);

    void RouteField(QWidget* field, KeyHandler key, LeaveHandler leave);
    // A race box is chosen from only: Return in its text part must not pick the entry typed.
    void GuardRaceBox(QWidget* raceBox);
    void GuardShortcuts(QWidget* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Route {
        KeyHandler key;
        LeaveHandler leave;
    };

    bool IsMenuShortcut(const QEvent* event) const;
    bool DropsRejectedKey(const Route& route, QEvent* event);
    bool DropsRejectedCommit(const Route& route, QEvent* event);
    bool IsLeaveToAnotherControl(const QObject* field) const;

    form::CalculatorForm& form_;
    QWidget* window_;
    QList<QKeySequence> menuShortcuts_;
    std::map<const QObject*, Route> routes_;
    std::set<const QObject*> raceBoxes_;
};

} // namespace window
