// SPDX-License-Identifier: MIT
#pragma once

namespace window {

// Under a limit on its address space (ulimit -v) too tight for the toolkit, the program did not end: one of the
// toolkit's X11 threads could not be made, or the connection's library lost an allocation mid-reply, and the program
// sat for good without a window, past its display's own end. Before the toolkit starts, this tells the player so in
// one line and ends the program with kTooLittleRoom.
inline constexpr int kTooLittleRoom = 1;
void EndWhenTheWindowCannotFit();

} // namespace window
