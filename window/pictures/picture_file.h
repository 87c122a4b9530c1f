// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <chrono>
#include <filesystem>
#include <optional>

namespace window {

// The bytes of a picture file, read afresh, or none when they could not be had by the deadline. Only a regular file
// of a picture's size is read, and only bytes that held still: a file rewritten while it was read is read again.
// Where processes can be forked, a process of its own does the reading, so that a mount that stalls for good holds
// up neither the program's end nor anything but the calling thread: that thread returns once the reader has gone,
// which on such a mount is when the mount lets it go. On Windows the calling thread reads, with the file opened so
// that nobody can write it meanwhile, and a share that stalls for good holds that thread alone.
std::optional<QByteArray> ReadPictureFile(const std::filesystem::path& file,
                                          std::chrono::steady_clock::time_point deadline);

} // namespace window
