// SPDX-License-Identifier: MIT
#include "window/wayland_globals.h"

#include "window/wayland_queue.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <cstdint>
#include <wayland-client.h>

namespace window {
namespace {

// Finds the toolkit's Wayland connection and tells whether the compositor behind it offers a named
// global. The listener gets the Search as its data pointer and compares each announced name with
// the wanted one.
struct Search {
    std::string_view wanted;
    bool found = false;
};

constexpr wl_registry_listener kRegistryListener{
    .global =
        [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
            auto& search = *static_cast<Search*>(data);
            // A match sticks: globals announced after it cannot turn found back to false.
            search.found = search.found || search.wanted == interface;
        },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

} // namespace

// Every variant of the toolkit's Wayland platform ("wayland", "wayland-egl" ...) is the same connection.
wl_display* ToolkitDisplay() {
    // On "xcb", for instance, the prefix does not match and the caller gets null.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return nullptr;
    }
    return static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
}

bool OffersGlobal(wl_display* display, std::string_view interface) {
    // The name is only viewed, not copied, so it must last until this call returns.
    Search search{interface};
    WaylandQueue(display).ListGlobals(kRegistryListener, &search);
    return search.found;
}

} // namespace window
