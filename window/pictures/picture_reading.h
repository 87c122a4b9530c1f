// SPDX-License-Identifier: MIT
#pragma once

#include "window/pictures/picture_reader.h"

#include <QByteArray>

#include <chrono>
#include <filesystem>

namespace window {

inline constexpr qsizetype kLargestPicture = picture_reader::kLargestPicture;

// A file changed this close to the read may be being written still, though its stamps agree: a writer on a busy
// machine can be held by the scheduler for tens of milliseconds between two of its writes, and file systems take
// the times from a clock that moves in ticks (10 ms at the coarsest). A player does not feel a switch-on that waits
// this long once for a file just written. (A time further ahead is another clock's, a file server's, and tells
// nothing.)
inline constexpr std::chrono::milliseconds kStillFor{100};

enum class Reading { Done, Changed, Failed };

// One reading of the picture file into `bytes`, in the platform's own way: Done when the file held still
// throughout, Changed when it did not or was being written, Failed when it could not be had by the deadline or is
// no picture file.
Reading ReadOnce(const std::filesystem::path& file, std::chrono::steady_clock::time_point deadline, QByteArray& bytes);

} // namespace window
