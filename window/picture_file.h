// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>

namespace window {

// Reads picture files afresh, one at a time. Only a regular file of a picture's size is read, and only bytes that
// held still: a file rewritten while it was read is read again. Where processes can be forked, a process of its
// own does each reading, so that a mount that stalls for good holds up neither the caller nor the program's end:
// the reader alone waits there, and it goes once it is killed.
class PictureReader {
public:
    // The file's bytes, or none when they could not be had by the deadline.
    std::optional<QByteArray> Read(const std::filesystem::path& file, std::chrono::steady_clock::time_point deadline);

    // Whether the last reading's reader has gone; one that a stalled mount holds keeps the next from starting.
    bool Gone();

private:
#ifndef _WIN32
    std::atomic<int> reader_{0}; // the process id of the last reader not yet reaped
#endif
};

} // namespace window
