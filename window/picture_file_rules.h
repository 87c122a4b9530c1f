// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <chrono>

namespace window {

// A picture of the window is tens of kilobytes; anything past this is no background.
inline constexpr qsizetype kLargestPicture = qsizetype{64} * 1024 * 1024;
// Reads that find the file changing each time give up after this many.
inline constexpr int kReadings = 3;

// A file changed this close to the read may be being written still, though its stamps agree: a writer on a busy
// machine can be held by the scheduler for tens of milliseconds between two of its writes, and file systems take
// the times from a clock that moves in ticks (10 ms at the coarsest). A player does not feel a switch-on that waits
// this long once for a file just written. (A time further ahead is another clock's, a file server's, and tells
// nothing.)
inline constexpr std::chrono::milliseconds kStillFor{100};

} // namespace window
