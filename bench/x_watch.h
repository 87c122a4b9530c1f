// SPDX-License-Identifier: MIT
#pragma once

#include <X11/Xlib.h>
#include <chrono>
#include <optional>

using Clock = std::chrono::steady_clock;

// What the X server says of other programs' windows: which top-level window is created and mapped, and when one
// is drawn on (through the Damage extension), so that "shown" and "painted" are the server's view, not the
// program's.
class XWatch {
public:
    explicit XWatch(Display* display);

    bool Usable() const { return damageEvent_ >= 0; }
    Display* Get() const { return display_; }

    void DropPending(); // what earlier runs left behind
    // The next top-level window with the title to be mapped, watched for drawing from its creation on.
    std::optional<Window> WaitForMap(const char* title, Clock::time_point deadline);
    // When the window is next drawn on; nothing if not by the deadline.
    std::optional<Clock::time_point> WaitForDamage(Window window, Clock::time_point deadline);
    // Waits until nothing has been drawn for the given time, as after a repaint has settled.
    void WaitForQuiet(std::chrono::milliseconds quiet, Clock::time_point deadline);

private:
    // The next event, or nothing by the deadline.
    std::optional<XEvent> Next(Clock::time_point deadline);
    bool IsDamageTo(const XEvent& event, Window window) const;

    Display* display_;
    int damageEvent_ = -1;
};
