// SPDX-License-Identifier: MIT
#pragma once

#include "window/pastes/owner_source.h"
#include "window/wayland/wayland_module.h"

#include <memory>

namespace window {

// Pastes on Wayland: the owner writes its text into a pipe, which a thread reads. `selections` are the module's,
// opened on the toolkit's connection; the source closes them.
std::unique_ptr<OwnerSource> MakeWaylandSource(const wayland::Module& module, void* selections);

} // namespace window
