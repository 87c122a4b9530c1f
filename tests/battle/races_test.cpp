// SPDX-License-Identifier: MIT
#include "battle/races.h"
#include "support/case_name.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using battle::Side;

// Checks the starting battle ratios that battle::RaceRatioDefaults gives a race name when it
// defends and when it attacks, with one table row per name and both sides read in the same test.
struct RaceCase {
    const char* name;
    std::string race;
    int defence;
    int attack;
};

class RaceRatioDefaultsTest : public testing::TestWithParam<RaceCase> {};

TEST_P(RaceRatioDefaultsTest, GivesEachSidesRatio) {
    // Defence and attack are looked up separately because a race can differ by side: Lizard gives
    // 10 defending and 30 attacking, while an unmatched name gives 1 for both.
    EXPECT_EQ(battle::RaceRatioDefaults(Side::Defence, GetParam().race), GetParam().defence);
    EXPECT_EQ(battle::RaceRatioDefaults(Side::Attack, GetParam().race), GetParam().attack);
}

INSTANTIATE_TEST_SUITE_P(Races, RaceRatioDefaultsTest,
                         testing::Values(RaceCase{"Lizard", "Lizard", 10, 30}, RaceCase{"Birdmen", "Birdmen", 5, 1},
                                         RaceCase{"Fascist", "Fascist", 5, 15}, RaceCase{"Fed", "Fed", 1, 1},
                                         RaceCase{"Colonial", "Colonial", 1, 1},
                                         // The match is exact and case-sensitive.
                                         RaceCase{"LowerCaseLizard", "lizard", 1, 1},
                                         RaceCase{"TrailingBlank", "Fascist ", 1, 1},
                                         RaceCase{"Prompt", "Defending Race", 1, 1}, RaceCase{"Empty", "", 1, 1}),
                         testing_support::CaseName());

} // namespace
