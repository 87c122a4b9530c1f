// SPDX-License-Identifier: MIT
#include "battle/races.h"

#include <algorithm>

namespace battle {
namespace {

struct RaceRatios {
    std::string_view race;
    int defence;
    int attack;
};

// Only these races bring ratios other than 1 to a ground battle under the usual host configuration.
constexpr std::array<RaceRatios, 3> kRaceRatios = {{
    {"Lizard", 10, 30},
    {"Birdmen", 5, 1},
    {"Fascist", 5, 15},
}};

static_assert(std::all_of(kRaceRatios.begin(), kRaceRatios.end(),
                          [](const RaceRatios& entry) {
                              return std::find(kRaces.begin(), kRaces.end(), entry.race) != kRaces.end();
                          }),
              "every race with its own ratios is one of the listed races");

} // namespace

int RaceRatioDefaults(Side side, std::string_view raceText) {
    const auto entry = std::find_if(kRaceRatios.begin(), kRaceRatios.end(),
                                    [raceText](const RaceRatios& candidate) { return candidate.race == raceText; });
    if (entry == kRaceRatios.end()) {
        return 1;
    }
    return side == Side::Defence ? entry->defence : entry->attack;
}

} // namespace battle
