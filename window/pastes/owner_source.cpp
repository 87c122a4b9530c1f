// SPDX-License-Identifier: MIT
#include "window/pastes/owner_source.h"

#include <QGuiApplication>

#ifdef MIREBOLT_X11_SELECTIONS
#include "window/pastes/x11_selection.h"
#endif
#ifdef MIREBOLT_WAYLAND
#include "window/pastes/wayland_source.h"
#include "window/platform/toolkit_display.h"
#endif

namespace window {

std::unique_ptr<OwnerSource> OpenOwnerSource() {
#ifdef MIREBOLT_X11_SELECTIONS
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        return MakeX11Source();
    }
#endif
#ifdef MIREBOLT_WAYLAND
    if (auto selections = WaylandSelections::Open(ToolkitDisplay())) { // none where the program is not on Wayland
        return MakeWaylandSource(std::move(selections));
    }
#endif
    return nullptr;
}

} // namespace window
