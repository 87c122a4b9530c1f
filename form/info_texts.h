// SPDX-License-Identifier: MIT
#pragma once

#include "form/release.h"

#include <array>
#include <string_view>

namespace form {

// Inclusive: ShowInfoBox loops up to and including this index, so 14 means 15 lines. Both boxes
// share it, and their lines are copied into InfoLines, which has 26 slots, so it must not exceed
// 25.
inline constexpr int kInfoLastIndex = 14;
using InfoText = std::array<std::string_view, kInfoLastIndex + 1>;

// The boxes' titles are the design's own, whatever the release; the About text names the release itself.
inline constexpr std::string_view kHowtoTitle = "How to use Mirebolt v2.2...";
// A sixteenth string would not compile, while a missing one leaves an empty view at the end that
// shows as a blank line. Empty strings are the spacing between paragraphs.
inline constexpr InfoText kHowtoLines = {
    "You can enter data in any order you like, but for",
    "best results use the following method...",
    "",
    "1.  Select races (for auto-ratio update)",
    "2.  Adjust Ratio's according to Hconfig settings",
    "3.  Enter number of clans on planet",
    "4.  The number Defense Posts is updated automatically or manually",
    "5.  Enter number of clans attacking the planet or click on 'Calc Att Clans' ",
    "6.  Run the simulation",
    "",
    "Tips:",
    "",
    "Don't enter text at 2,3,4, 0r 5 (Numerics only!), MRB ignores any text!",
    "Clicking the 'Calc Att Clans' button displays required attacking clans",
    "Copy the result to clipboard for pasting elsewhere",
};

inline constexpr std::string_view kAboutTitle = "About Mirebolt v2.2...";
// The release macros must expand to string literals, because they are joined to their neighbours
// by adjacency at compile time. A missing comma would likewise merge two lines into one without an
// error.
inline constexpr InfoText kAboutLines = {
    "Mirebolt " MIREBOLT_VERSION " by the Mirebolt project, " MIREBOLT_RELEASE_MONTH,
    "E-mail: " MIREBOLT_CONTACT,
    "",
    "",
    "",
    "The purpose of MRB is to make it easier to",
    "calculate the outcome of planetary ground",
    "attacks in the excellent game, Starquay",
    "",
    "Apart from that its completely useless ;-)",
    "",
    "Disclaimer:",
    "You use this program entirely at your own risk",
    "",
    "Any comments, bugs reports to the above email",
};

} // namespace form
