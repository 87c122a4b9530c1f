// SPDX-License-Identifier: MIT
#pragma once

namespace window {

// Started where there is no display to show the window on (over ssh, from a service, with the display gone), the
// toolkit would end the program with an abort and the advice to reinstall it. Until the application is made, this
// tells the player so in one line instead, and ends the program with kNoDisplay.
inline constexpr int kNoDisplay = 1;
void SayWhenThereIsNoDisplay();
// Hands the toolkit's messages back to where they went before, once the application is made.
void DisplayFound();

} // namespace window
