// SPDX-License-Identifier: MIT
#include "window/frame/decorations.h"

#ifdef MIREBOLT_WAYLAND
#include "window/platform/toolkit_display.h"
#include "window/platform/wayland_module_loader.h"

#include <cstdio>
#endif

namespace window {

bool CompositorLeavesDecorations() {
#ifdef MIREBOLT_WAYLAND
    if (ToolkitDisplay() == nullptr) {
        return false; // not on Wayland
    }
    const wayland::Module* module = LoadWaylandModule();
    if (module == nullptr) {
        // Nothing then tells whether the compositor decorates the window, and the toolkit's own title bar, where
        // it would draw one, offers a maximise that a window of fixed size must not have.
        std::fprintf(stderr,
                     "mirebolt: %s could not be loaded from beside the program: the window draws its own title bar, "
                     "and pastes are read by the toolkit, which may keep the window waiting for them\n",
                     WaylandModuleFile());
        return true;
    }
    // The toolkit asks for the compositor's decorations wherever it offers them.
    return !module->offersGlobal(ToolkitDisplay(), "zxdg_decoration_manager_v1");
#else
    return false;
#endif
}

} // namespace window
