// SPDX-License-Identifier: MIT
#pragma once

struct wl_display;

// Everything of the program's that speaks Wayland lies in a module of its own, which the program loads only when
// it runs on Wayland: on X11 no Wayland library is loaded at all. This is what the module offers, as plain
// functions behind its one entry point.
namespace window::wayland {

inline constexpr const char* kEntryPoint = "mirebolt_wayland_module";

struct Module {
    // Whether the compositor offers the global interface of that name.
    bool (*offersGlobal)(wl_display* display, const char* interface);
    // The clipboard and the primary selection as the compositor offers them (see WaylandSelections), or null
    // when it offers the program no clipboard; closed with closeSelections.
    void* (*openSelections)(wl_display* display);
    void (*closeSelections)(void* selections);
    // A pipe's end to read the selection's text from, once its owner writes it; -1 when it holds no text.
    int (*receive)(void* selections, bool primary);
    bool (*servesOnlyTheToolkit)(void* selections);
};

using EntryPoint = const Module* (*)();

} // namespace window::wayland
