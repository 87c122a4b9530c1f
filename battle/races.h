// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

namespace battle {

// The races in the order both race boxes list them.
inline constexpr std::array<std::string_view, 11> kRaces = {
    "Fed", "Lizard", "Birdmen", "Fascist", "Privateer", "Cyborg", "Crystal", "Empire", "Robot", "Rebel", "Colonial",
};

// What the ratio boxes suggest in their lists; the player may type any other ratio of up to two digits.
inline constexpr std::array<std::string_view, 3> kDefenceRatioSuggestions = {"1", "5", "10"};
inline constexpr std::array<std::string_view, 3> kAttackRatioSuggestions = {"1", "15", "30"}; // text sort order

enum class Side { Defence, Attack };

// The ratio that choosing a race puts into its side's ratio field. The name must match exactly, case and
// all; any other text, the boxes' prompts included, gives 1.
int RaceRatioDefaults(Side side, std::string_view raceText);

} // namespace battle
