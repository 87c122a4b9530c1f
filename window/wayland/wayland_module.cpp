// SPDX-License-Identifier: MIT
#include "window/wayland/wayland_module.h"

#include "window/wayland/wayland_globals.h"
#include "window/wayland/wayland_selection.h"

namespace {

using window::WaylandSelections;

// Puts the Wayland code behind a table of plain function pointers. The selections cross it as an
// opaque pointer: opening gives up ownership to the caller, the calls in between cast the pointer
// back, and closing deletes the object.
WaylandSelections* SelectionsOf(void* selections) {
    return static_cast<WaylandSelections*>(selections);
}

} // namespace

// C linkage keeps the name unmangled, so that it can be looked up as kEntryPoint spells it.
extern "C" __attribute__((visibility("default"))) const window::wayland::Module* mirebolt_wayland_module() {
    static constexpr window::wayland::Module kModule{
        .offersGlobal = [](wl_display* display,
                           const char* interface) { return window::OffersGlobal(display, interface); },
        .openSelections = [](wl_display* display) -> void* { return WaylandSelections::Open(display).release(); },
        .closeSelections = [](void* selections) { delete SelectionsOf(selections); },
        .receive = [](void* selections, bool primary) { return SelectionsOf(selections)->Receive(primary); },
        .servesOnlyTheToolkit = [](void* selections) { return SelectionsOf(selections)->ServesOnlyTheToolkit(); },
    };
    return &kModule;
}
