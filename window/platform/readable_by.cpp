// SPDX-License-Identifier: MIT
#include "window/platform/readable_by.h"

#include <cerrno>
#include <poll.h>

namespace window {

// Works out the time left afresh each round, so that signals cannot stretch the wait. It is
// rounded up: 0.3 ms left waits 1 ms. Past the deadline the answer is false, even with bytes
// waiting.
bool ReadableBy(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left));
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

} // namespace window
