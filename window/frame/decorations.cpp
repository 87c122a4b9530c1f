// SPDX-License-Identifier: MIT
#include "window/frame/decorations.h"

#ifdef MIREBOLT_WAYLAND
#include "window/platform/toolkit_display.h"
#include "window/platform/wayland_module_loader.h"
#endif

namespace window {

bool CompositorLeavesDecorations() {
#ifdef MIREBOLT_WAYLAND
    const wayland::Module* module = LoadWaylandModule();
    // The toolkit asks for the compositor's decorations wherever it offers them.
    return module != nullptr && !module->offersGlobal(ToolkitDisplay(), "zxdg_decoration_manager_v1");
#else
    return false;
#endif
}

} // namespace window
