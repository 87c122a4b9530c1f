// SPDX-License-Identifier: MIT
#pragma once

namespace window {

// Whether the program's windows must draw their title bars themselves: on a Wayland compositor that offers no
// decorations of its own (Weston, GNOME's), and on any compositor when the program's Wayland module is missing,
// which this then says on standard error. Asked once the application is up, before any window shows.
bool CompositorLeavesDecorations();

} // namespace window
