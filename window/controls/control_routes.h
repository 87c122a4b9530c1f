// SPDX-License-Identifier: MIT
#pragma once

#include "window/controls/control_table.h"
#include "window/controls/entry_filter.h"
#include "window/controls/leave_watch.h"

class QWidget;

namespace window {

class Announcer;
class PasteGuard;
class ShortcutGuard;
class WheelGuard;

// Turns what the player does to each control into the form's handlers named in its row, and puts the row's
// guards on it. It calls the form, so it must go before the form does.
class ControlRoutes {
public:
    // The view is the window's, read for what a click tells screen readers.
    ControlRoutes(form::CalculatorForm& form, const form::FormView& view, QWidget* window);

    void Connect(const ControlDesign& design, QWidget* control);

private:
    form::CalculatorForm& form_;
    const form::FormView& view_;
    Announcer* announcer_;
    EntryFilter entries_;
    LeaveWatch leaves_;
    WheelGuard* wheel_;
    ShortcutGuard* shortcuts_;
    PasteGuard* pastes_;
};

} // namespace window
