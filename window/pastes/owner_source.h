// SPDX-License-Identifier: MIT
#pragma once

#include "window/pastes/selection.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace window {

// How a paste reaches the program that holds the selection, on a platform where the toolkit's clipboard would wait
// for it on the window's thread.
class OwnerSource {
public:
    // What came: the text, or word that only the toolkit's clipboard can read it.
    struct Fetched {
        QString text;
        bool askTheToolkit = false;
    };
    using Deliver = std::function<void(const Fetched&)>;
    // What a thread of its own does for one paste: it waits on the owner until the deadline at the most, and hands
    // what came to `deliver`, if anything did.
    using Work = std::function<void(const Deliver& deliver)>;

    virtual ~OwnerSource() = default;

    // Asked on the window's thread; none when the selection holds no text. Its first maxBytes bytes are enough.
    virtual Work Fetch(Selection which, std::size_t maxBytes, std::chrono::steady_clock::time_point deadline) = 0;
};

// The source of the platform the program runs on, or none where the toolkit's clipboard answers at once.
std::unique_ptr<OwnerSource> OpenOwnerSource();

} // namespace window
