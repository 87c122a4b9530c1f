// SPDX-License-Identifier: MIT
#pragma once

struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_registry_listener;

namespace window {

// An event queue of the program's own on the toolkit's connection, with the compositor's registry of globals read
// on it: what is asked of the compositor there reads nothing of the toolkit's. The proxies bound from the registry
// come on the queue too, and must go before it does.
class WaylandQueue {
public:
    explicit WaylandQueue(wl_display* display);
    ~WaylandQueue();
    WaylandQueue(const WaylandQueue&) = delete;
    WaylandQueue& operator=(const WaylandQueue&) = delete;

    // Lists every global to `listener`, once the compositor has answered: whether it has. Answered by the
    // compositor alone, which the whole desktop waits on anyway; no other program takes part.
    bool ListGlobals(const wl_registry_listener& listener, void* data);
    // Hands what has come for the queue to the listeners, without waiting for more.
    void DispatchPending();
    // Sends what has been asked so far.
    void Flush();

private:
    wl_display* display_;
    wl_event_queue* queue_ = nullptr;
    wl_display* onQueue_ = nullptr; // the connection, as a maker of proxies on the queue
    wl_registry* registry_ = nullptr;
};

} // namespace window
