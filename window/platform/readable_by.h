// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

namespace window {

// Waits until the file descriptor has something to read (or its writer has gone), or until the deadline: whether
// it has. A signal that cuts the wait short does not end it.
bool ReadableBy(int fd, std::chrono::steady_clock::time_point deadline);

} // namespace window
