// SPDX-License-Identifier: MIT
#include "input_to_repaint.h"

#include "window/controls/control_table.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kSettled{100}; // longer than a repaint takes, shorter than the caret's blink

struct Point {
    int x;
    int y;
};

// The centre of a control on the screen: the controls fill the client area, which lies below the menu bar.
Point CentreOf(Display* display, Window window, std::string_view name) {
    const auto design = std::find_if(window::kControls.begin(), window::kControls.end(),
                                     [name](const window::ControlDesign& control) { return control.name == name; });
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int left = 0;
    int top = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    top += attributes.height - window::kClientHeight;
    return {left + window::Pixels(design->left + design->width / 2),
            top + window::Pixels(design->top + design->height / 2)};
}

void Click(Display* display, Point at) {
    XTestFakeMotionEvent(display, -1, at.x, at.y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

void Key(Display* display, KeySym key, bool down) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down ? True : False, CurrentTime);
}

void Press(Display* display, KeySym key) {
    Key(display, key, true);
    Key(display, key, false);
}

// Sends the input, then times it to the window's first drawing and lets the rest of the repaint settle.
template <typename Input>
void TimeInput(XWatch& watch, Window window, Input send, std::vector<double>& milliseconds) {
    const auto sent = Clock::now();
    send();
    XFlush(watch.Get());
    const auto drawn = watch.WaitForDamage(window, sent + std::chrono::seconds(2));
    if (drawn.has_value()) {
        milliseconds.push_back(std::chrono::duration<double, std::milli>(*drawn - sent).count());
    }
    watch.WaitForQuiet(kSettled, Clock::now() + std::chrono::seconds(2));
}

} // namespace

InputToRepaint MeasureInputToRepaint(XWatch& watch, Window calculator, int times) {
    Display* display = watch.Get();
    InputToRepaint result;
    // Without a window manager nobody gives the window the keyboard, so the bench does.
    XSetInputFocus(display, calculator, RevertToParent, CurrentTime);

    const Point run = CentreOf(display, calculator, "cmdResult");
    XTestFakeMotionEvent(display, -1, run.x, run.y, CurrentTime); // the button's hover look is not measured
    for (int time = 0; time < times; ++time) {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XFlush(display);
        watch.WaitForQuiet(kSettled, Clock::now() + std::chrono::seconds(2));
        TimeInput(
            watch, calculator, [display] { XTestFakeButtonEvent(display, 1, False, CurrentTime); },
            result.clickMilliseconds);
    }

    Click(display, CentreOf(display, calculator, "txtAttClans"));
    watch.WaitForQuiet(kSettled, Clock::now() + std::chrono::seconds(2));
    for (int time = 0; time < times; ++time) {
        // Select the field's text, so that every digit typed replaces it and the field never fills up.
        Press(display, XK_Home);
        Key(display, XK_Shift_L, true);
        Press(display, XK_End);
        Key(display, XK_Shift_L, false);
        XFlush(display);
        watch.WaitForQuiet(kSettled, Clock::now() + std::chrono::seconds(2));
        TimeInput(
            watch, calculator, [display] { Key(display, XK_7, true); }, result.digitMilliseconds);
        Key(display, XK_7, false);
    }

    for (int time = 0; time < times; ++time) {
        Key(display, XK_Control_L, true);
        Press(display, XK_b); // off
        XFlush(display);
        watch.WaitForQuiet(kSettled, Clock::now() + std::chrono::seconds(2));
        TimeInput(
            watch, calculator, [display] { Press(display, XK_b); }, result.switchOnMilliseconds);
        Key(display, XK_Control_L, false);
    }
    return result;
}
