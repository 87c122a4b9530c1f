// SPDX-License-Identifier: MIT
#pragma once

#include "window/pastes/owner_source.h"
#include "window/pastes/selection.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace window {

// Asks for the text another program holds in an X selection on a connection of the caller's own, so that an owner
// that never answers holds up only the calling thread, and only until the deadline. Calls `arrived` with the text,
// or its first maxBytes bytes, if it came in time. Of a text sent in increments, what is left past maxBytes is then
// taken and dropped, for as long as the owner goes on sending: many owners serve one program at a time, and one left
// waiting mid-way would answer nobody else.
void FetchX11Selection(Selection which, std::size_t maxBytes, std::chrono::steady_clock::time_point deadline,
                       const std::function<void(const QString&)>& arrived);

// Pastes on X11, fetched as above on a thread.
std::unique_ptr<OwnerSource> MakeX11Source();

} // namespace window
