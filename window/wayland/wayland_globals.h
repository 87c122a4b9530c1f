// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

struct wl_display;

namespace window {

// Whether the compositor offers the global interface of that name, asked on an event queue of its own so that
// nothing of the toolkit's is read on the way.
bool OffersGlobal(wl_display* display, std::string_view interface);

} // namespace window
