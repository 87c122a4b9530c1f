// SPDX-License-Identifier: MIT
#pragma once

#include "window/controls/control_table.h"

class QLabel;
class QWidget;

namespace window {

// What a screen reader says of a control: its name and its tool tip.
void Describe(QWidget* control, const ControlDesign& design);

// Screen readers name a field after the label it is the buddy of; the label says which side's field it is.
void NameByLabel(QLabel* label, QWidget* field);

} // namespace window
