// SPDX-License-Identifier: MIT
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

// The X display to measure on: the one DISPLAY names, or else an Xvfb of its own that lives as long as this.
// Programs started afterwards find it through DISPLAY.
class XDisplay {
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    Display* Get() const { return display_; } // null when no display could be had

private:
    pid_t server_ = 0;
    Display* display_ = nullptr;
};
