// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

struct wl_display;

namespace window {

// The clipboard and the primary selection as the compositor offers them to the program, kept on an event queue of
// its own on the toolkit's connection: the toolkit reads the connection, and what the selections hold is known
// whenever a paste asks, without waiting on their owners. Used on the window's thread only.
class WaylandSelections {
public:
    // Nothing when the compositor offers the program no clipboard.
    static std::unique_ptr<WaylandSelections> Open(wl_display* display);
    ~WaylandSelections();
    WaylandSelections(const WaylandSelections&) = delete;
    WaylandSelections& operator=(const WaylandSelections&) = delete;

    // Asks the program that holds the selection to write its text into a new pipe, and hands back the end to read
    // it from, or -1 when the selection holds no text.
    int Receive(bool primary);

    // Whether the compositor hands a selection's text to the toolkit's own reader alone, as Weston's library does:
    // there it closes the pipe of any other reader at once.
    bool ServesOnlyTheToolkit() const;

    struct State; // public only so that the connection's callbacks can name it

private:
    explicit WaylandSelections(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

} // namespace window
