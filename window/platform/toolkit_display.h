// SPDX-License-Identifier: MIT
#pragma once

struct wl_display;

namespace window {

// The toolkit's own connection to the compositor, or nullptr when the program does not run on Wayland.
wl_display* ToolkitDisplay();

} // namespace window
