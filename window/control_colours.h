// SPDX-License-Identifier: MIT
#pragma once

#include "window/control_table.h"

#include <QColor>

class QWidget;

namespace window {

// The defending side is red, the attacking side yellow, and the result line green until the first result.
QColor TintColour(Tint tint);

// Text in its side's colour on black; buttons keep the system's look.
void ApplyTint(QWidget* widget, Kind kind, Tint tint);

} // namespace window
