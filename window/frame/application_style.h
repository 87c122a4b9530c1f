// SPDX-License-Identifier: MIT
#pragma once

namespace window {

// One style on every platform, so that the controls' black backgrounds and coloured texts look the same
// on Windows and Linux.
void UseApplicationStyle();

} // namespace window
