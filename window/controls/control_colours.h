// SPDX-License-Identifier: MIT
#pragma once

#include "window/controls/control_table.h"

class QWidget;

namespace window {

// Text in its side's colour on black: red for the defending side, yellow for the attacking side, and green for
// the result line until the first result. Buttons keep the system's look.
void ApplyTint(QWidget* widget, Kind kind, Tint tint);

} // namespace window
