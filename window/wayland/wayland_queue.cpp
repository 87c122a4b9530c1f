// SPDX-License-Identifier: MIT
#include "window/wayland/wayland_queue.h"

#include <wayland-client.h>

namespace window {

// Runs a private event queue on a connection that it neither opens nor closes. The registry is
// made through a wrapper of the display that is set to the queue, so its events, and those of
// proxies bound from it, land there.
WaylandQueue::WaylandQueue(wl_display* display) : display_(display) {
    queue_ = wl_display_create_queue(display);
    onQueue_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    if (queue_ != nullptr && onQueue_ != nullptr) {
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(onQueue_), queue_);
    }
}

WaylandQueue::~WaylandQueue() {
    // Whatever is attached to the queue has to go before the queue itself.
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
    }
    if (onQueue_ != nullptr) {
        wl_proxy_wrapper_destroy(onQueue_);
    }
    if (queue_ != nullptr) {
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
    }
}

bool WaylandQueue::ListGlobals(const wl_registry_listener& listener, void* data) {
    // A registry is made only once: a second call returns false without calling the listener.
    if (queue_ == nullptr || onQueue_ == nullptr || registry_ != nullptr) {
        return false;
    }
    registry_ = wl_display_get_registry(onQueue_);
    wl_registry_add_listener(registry_, &listener, data);
    return wl_display_roundtrip_queue(display_, queue_) >= 0; // the compositor lists every global before it answers
}

void WaylandQueue::DispatchPending() {
    if (queue_ != nullptr) {
        wl_display_dispatch_queue_pending(display_, queue_);
    }
}

void WaylandQueue::Flush() {
    wl_display_flush(display_);
}

} // namespace window
