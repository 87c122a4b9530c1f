// SPDX-License-Identifier: MIT
#include "window/pastes/owner_source.h"

#include <QGuiApplication>

#ifdef MIREBOLT_X11_SELECTIONS
#include "window/pastes/x11_selection.h"
#endif
#ifdef MIREBOLT_WAYLAND
#include "window/pastes/wayland_source.h"
#include "window/platform/toolkit_display.h"
#include "window/platform/wayland_module_loader.h"
#endif

namespace window {

// Chooses at run time among the sources compiled in: X11 when Qt runs on xcb, otherwise Wayland if
// its module loads and opens the selections; null makes SelectionFetch use the toolkit's
// clipboard.
std::unique_ptr<OwnerSource> OpenOwnerSource() {
#ifdef MIREBOLT_X11_SELECTIONS
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        return MakeX11Source();
    }
#endif
#ifdef MIREBOLT_WAYLAND
    if (const wayland::Module* module = LoadWaylandModule()) { // none where the program is not on Wayland
        if (void* selections = module->openSelections(ToolkitDisplay())) {
            // The source now owns `selections` and closes them in its destructor.
            return MakeWaylandSource(*module, selections);
        }
    }
#endif
    return nullptr;
}

} // namespace window
