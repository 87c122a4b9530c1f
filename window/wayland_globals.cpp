// SPDX-License-Identifier: MIT
#include "window/wayland_globals.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <cstdint>
#include <wayland-client.h>

namespace window {
namespace {

struct Search {
    std::string_view wanted;
    bool found = false;
};

constexpr wl_registry_listener kRegistryListener{
    .global =
        [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
            auto& search = *static_cast<Search*>(data);
            search.found = search.found || search.wanted == interface;
        },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

} // namespace

// Every variant of the toolkit's Wayland platform ("wayland", "wayland-egl" ...) is the same connection.
wl_display* ToolkitDisplay() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return nullptr;
    }
    return static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
}

bool OffersGlobal(wl_display* display, std::string_view interface) {
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* onQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    Search search{interface};
    if (queue != nullptr && onQueue != nullptr) {
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(onQueue), queue);
        wl_registry* registry = wl_display_get_registry(onQueue);
        wl_registry_add_listener(registry, &kRegistryListener, &search);
        wl_display_roundtrip_queue(display, queue); // the compositor lists every global before it answers
        wl_registry_destroy(registry);
    }
    if (onQueue != nullptr) {
        wl_proxy_wrapper_destroy(onQueue);
    }
    if (queue != nullptr) {
        wl_event_queue_destroy(queue);
    }
    return search.found;
}

} // namespace window
