// SPDX-License-Identifier: MIT
#pragma once

#include "window/controls/control_table.h"
#include "window/controls/form_widget.h"

#include <optional>

class QCompleter;
class QWidget;

namespace window {

struct MadeControl {
    QWidget* widget;
    std::optional<FormWidget> formWidget; // for a control the form logic reads and writes
};

// Makes a control of its design's kind, with its text and list. `unusedCompleter` is lent to the boxes while they
// are made.
MadeControl MakeControl(const ControlDesign& design, QWidget* parent, QCompleter& unusedCompleter);

} // namespace window
