// SPDX-License-Identifier: MIT
#include "x_watch.h"

#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <string>

namespace {

// A window can be gone by the time it is asked about; that is no reason to stop measuring.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

bool IsTitled(Display* display, Window window, const char* title) {
    char* name = nullptr;
    // Without a title, or with the window gone, XFetchName returns 0 and the window simply does
    // not match. The comparison is exact, not by prefix.
    const bool matches = XFetchName(display, window, &name) != 0 && name != nullptr && std::string(name) == title;
    XFree(name);
    return matches;
}

} // namespace

XWatch::XWatch(Display* display) : display_(display) {
    int damageError = 0;
    // The server assigns the extension's event numbers at run time, so the base is kept here; -1
    // makes Usable() false.
    if (!XDamageQueryExtension(display_, &damageEvent_, &damageError)) {
        damageEvent_ = -1;
        return;
    }
    int major = 1;
    int minor = 1;
    XDamageQueryVersion(display_, &major, &minor);
    // Xlib's default handler ends the process. This one replaces it for the whole process, not
    // just this connection.
    XSetErrorHandler(IgnoreError);
    // Delivers the CreateNotify and MapNotify events of top-level windows that WaitForMap relies
    // on.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
}

void XWatch::DropPending() {
    XSync(display_, True);
}

std::optional<XEvent> XWatch::Next(Clock::time_point deadline) {
    // Xlib may already hold events it has read from the socket, which poll cannot see, so the
    // queue is checked before sleeping.
    while (XPending(display_) == 0) {
        // Rounded up, so 0.4 ms left waits 1 ms instead of counting as expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return std::nullopt;
        }
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left));
    }
    XEvent event;
    XNextEvent(display_, &event);
    return event;
}

bool XWatch::IsDamageTo(const XEvent& event, Window window) const {
    return event.type == damageEvent_ + XDamageNotify &&
           reinterpret_cast<const XDamageNotifyEvent&>(event).drawable == window;
}

std::optional<Window> XWatch::WaitForMap(const char* title, Clock::time_point deadline) {
    while (const std::optional<XEvent> event = Next(deadline)) {
        // Watched from its creation, before any title is set, so that no drawing on it can be missed.
        if (event->type == CreateNotify && event->xcreatewindow.parent == DefaultRootWindow(display_)) {
            // Raw rectangles report every drawing without the damage having to be subtracted
            // first.
            XDamageCreate(display_, event->xcreatewindow.window, XDamageReportRawRectangles);
            XFlush(display_);
        } else if (event->type == MapNotify && IsTitled(display_, event->xmap.window, title)) {
            return event->xmap.window;
        }
    }
    return std::nullopt;
}

std::optional<Clock::time_point> XWatch::WaitForDamage(Window window, Clock::time_point deadline) {
    // Events about anything else are consumed and dropped, creations included, so a window created
    // during this wait gets no damage watch.
    while (const std::optional<XEvent> event = Next(deadline)) {
        if (IsDamageTo(*event, window)) {
            return Clock::now();
        }
    }
    return std::nullopt;
}

void XWatch::WaitForQuiet(std::chrono::milliseconds quiet, Clock::time_point deadline) {
    // Any event restarts the quiet period: with 100 ms of quiet and an event at 60 ms, the wait
    // ends at 160 ms at the earliest, or at the deadline.
    while (Clock::now() < deadline && Next(std::min(deadline, Clock::now() + quiet)).has_value()) {
    }
}
