// SPDX-License-Identifier: MIT
#include "window/decorations.h"

#ifdef MIREBOLT_WAYLAND
#include "window/wayland_globals.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>
#endif

namespace window {

bool CompositorLeavesDecorations() {
#ifdef MIREBOLT_WAYLAND
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return false;
    }
    auto* display = static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
    // The toolkit asks for the compositor's decorations wherever it offers them.
    return display != nullptr && !OffersGlobal(display, "zxdg_decoration_manager_v1");
#else
    return false;
#endif
}

} // namespace window
