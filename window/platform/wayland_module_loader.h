// SPDX-License-Identifier: MIT
#pragma once

#include "window/wayland/wayland_module.h"

namespace window {

// The program's Wayland module, from beside the program, when the program runs on Wayland; null elsewhere, or
// where the module cannot be loaded.
const wayland::Module* LoadWaylandModule();
// The module's file name, as the program looks for it beside itself.
const char* WaylandModuleFile();

} // namespace window
