// SPDX-License-Identifier: MIT
#pragma once

namespace window {

// Whether the program's windows must draw their title bars themselves: on a Wayland compositor that offers no
// decorations of its own (Weston, GNOME's). Asked once the application is up, before any window shows.
bool CompositorLeavesDecorations();

} // namespace window
