// SPDX-License-Identifier: MIT
#include "window/pastes/offered_text.h"

#include "window/platform/readable_by.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace window {
namespace {

// Collects a pipe's bytes piece by piece, with ReadableBy asked before each read, while this guard
// closes the descriptor on every return.
class ClosedAtEnd {
public:
    explicit ClosedAtEnd(int fd) : fd_(fd) {}
    ~ClosedAtEnd() { ::close(fd_); }
    ClosedAtEnd(const ClosedAtEnd&) = delete;
    ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;

private:
    int fd_;
};

} // namespace

std::optional<std::string> ReadOfferedText(int fd, std::size_t maxBytes,
                                           std::chrono::steady_clock::time_point deadline) {
    const ClosedAtEnd closed(fd);
    std::string text;
    while (text.size() < maxBytes) {
        if (!ReadableBy(fd, deadline)) {
            // The bytes read so far are dropped as well, so a text cut short by the deadline is
            // never pasted.
            return std::nullopt;
        }
        char piece[65536];
        // With maxBytes 70000 and 65536 bytes held, this asks for at most 4464, so the text cannot
        // outgrow the limit.
        const std::size_t wanted = std::min(sizeof piece, maxBytes - text.size());
        const ssize_t got = ::read(fd, piece, wanted);
        if (got == 0) {
            return text; // the writer is done
        }
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            return std::nullopt;
        }
        text.append(piece, static_cast<std::size_t>(got));
    }
    return text;
}

} // namespace window
