// SPDX-License-Identifier: MIT
#pragma once

#include "window/controls/control_table.h"

#include <QObject>

#include <map>

namespace window {

// Calls a field's leave handler when the focus goes from it to another control of the window, and only then.
class LeaveWatch : public QObject {
    Q_OBJECT

public:
    LeaveWatch(form::CalculatorForm& form, const QWidget* window);

    void Watch(QWidget* field, Command leave);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FieldLost(const QObject* field, Command leave);
    void FocusMoved(const QWidget* now);
    bool IsControlOfThisWindow(const QWidget* widget) const;

    form::CalculatorForm& form_;
    const QWidget* window_;
    std::map<const QObject*, Command> leaves_;
    // The field the menu bar took the focus from: it is left only when the focus goes on to another control.
    const QObject* fieldBehindMenus_ = nullptr;
};

} // namespace window
