// SPDX-License-Identifier: MIT
#pragma once

#include "x_watch.h"

#include <vector>

struct InputToRepaint {
    std::vector<double> clickMilliseconds;    // releasing the mouse on Run Battle Simulation
    std::vector<double> digitMilliseconds;    // typing a digit over the selected text of a number field
    std::vector<double> switchOnMilliseconds; // Ctrl+B switching the background picture on, which reads its file
};

// Sends each input through the X server (XTest) to the calculator's window the given number of times, and times
// it from the moment the event is sent to the first drawing on the window. Empty when the window never repaints.
InputToRepaint MeasureInputToRepaint(XWatch& watch, Window calculator, int times);
