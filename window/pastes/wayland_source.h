// SPDX-License-Identifier: MIT
#pragma once

#include "window/pastes/owner_source.h"
#include "window/pastes/wayland_selection.h"

#include <memory>

namespace window {

// Pastes on Wayland: the owner writes its text into a pipe, which a thread reads.
std::unique_ptr<OwnerSource> MakeWaylandSource(std::unique_ptr<WaylandSelections> selections);

} // namespace window
