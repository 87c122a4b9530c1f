// SPDX-License-Identifier: MIT
#include "window/wayland/wayland_globals.h"

#include "window/wayland/wayland_queue.h"

#include <cstdint>
#include <wayland-client.h>

namespace window {
namespace {

// Tells whether the compositor's registry holds a named global: OffersGlobal lists the registry on
// a temporary queue, and the listener marks the Search on its stack when a name matches.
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

bool OffersGlobal(wl_display* display, std::string_view interface) {
    Search search{interface};
    // The queue and its registry go at the end of this statement, while search still stands.
    WaylandQueue(display).ListGlobals(kRegistryListener, &search);
    return search.found;
}

} // namespace window
