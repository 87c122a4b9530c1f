// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace window {

// Reads what another program writes into the pipe `fd` for a paste, and closes the pipe: the bytes once the writer
// has closed its end, or its first maxBytes bytes as soon as that many have come. A writer that does neither by
// the deadline gives nothing, and one that sends more than maxBytes finds the pipe closed, as it would if the
// reader had gone.
std::optional<std::string> ReadOfferedText(int fd, std::size_t maxBytes,
                                           std::chrono::steady_clock::time_point deadline);

} // namespace window
