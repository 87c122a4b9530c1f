// SPDX-License-Identifier: MIT
#pragma once

#include "window/pastes/owner_source.h"
#include "window/pastes/selection.h"

#include <memory>

namespace window {

// Pastes on X11: each asks for the text another program holds in an X selection on a connection of its own, on a
// thread, so that an owner that never answers holds up only that thread, and only until the deadline.
std::unique_ptr<OwnerSource> MakeX11Source();

} // namespace window
