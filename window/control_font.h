// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace window {

// The design's font, or where a machine lacks it the free look-alike that the set-up installs.
QFont ControlFont();

} // namespace window
