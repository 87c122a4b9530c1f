// SPDX-License-Identifier: MIT
#include "window/frame/decorations.h"

#ifdef MIREBOLT_WAYLAND
#include "window/platform/toolkit_display.h"
#include "window/platform/wayland_globals.h"
#endif

namespace window {

bool CompositorLeavesDecorations() {
#ifdef MIREBOLT_WAYLAND
    wl_display* display = ToolkitDisplay();
    // The toolkit asks for the compositor's decorations wherever it offers them.
    return display != nullptr && !OffersGlobal(display, "zxdg_decoration_manager_v1");
#else
    return false;
#endif
}

} // namespace window
