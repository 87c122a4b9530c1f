// SPDX-License-Identifier: MIT
#include "battle/outcome.h"
#include "support/case_name.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace {

using battle::BattleRecord;

BattleRecord Record(double posts, double defClans, double attClans, double defRatio, double attRatio) {
    return {posts, defClans, attClans, defRatio, attRatio};
}

struct BattleCase {
    const char* name;
    BattleRecord record;
    bool defenderHolds;
    double survivors;
};

class SimulateTest : public testing::TestWithParam<BattleCase> {};

TEST_P(SimulateTest, DecidesWinnerAndSurvivors) {
    const battle::Outcome outcome = battle::Simulate(GetParam().record);
    EXPECT_EQ(outcome.defenderHolds, GetParam().defenderHolds);
    EXPECT_EQ(outcome.survivors, GetParam().survivors);
}

constexpr double kLargest = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Battles, SimulateTest,
    testing::Values(
        // Ties go to the attacker, and either side can win with no clan left.
        BattleCase{"EqualStrengthsGoToTheAttacker", Record(12, 50, 400, 5, 1), false, 0},
        BattleCase{"OnePostBreaksATie", Record(1, 10, 10, 1, 1), true, 0},
        BattleCase{"DefenderWithTenPosts", Record(10, 60, 50, 1, 1), true, 26},
        // 3 posts make the strength 114.99999999999999: the operations' order decides the survivors.
        BattleCase{"StrengthJustBelowAWholeNumber", Record(3, 20, 50, 5, 1), true, 11},
        // The difference is divided by the ratio first and by the post factor after: the other order gives 7.
        BattleCase{"RatioDividesBeforeThePostFactor", Record(1, 19, 630, 50, 1), true, 6},
        BattleCase{"BirdmenAgainstFascists", Record(52, 54, 66, 5, 15), false, 1},
        BattleCase{"ClansShortOfTheRequiredStillWinWithNone", Record(20, 100, 67, 10, 30), false, 0},
        BattleCase{"RequiredClansWinWithOne", Record(20, 100, 68, 10, 30), false, 1},
        BattleCase{"LargestPlanetAgainstItsRequiredAttackers", Record(366, 100000, 191070001, 99, 1), false, 1},
        // A planet cannot have fewer than no posts; negative posts would hand the attacker extra clans.
        BattleCase{"NegativePostsCountAsNone", Record(-100, 10, 10, 1, 1), false, 0},
        // A pasted negative fraction: a strength rounds down, to -2 and not toward zero to -1.
        BattleCase{"NegativeFractionalDefenceRoundsDown", Record(0, -1.5, 0, 1, 1), false, 2},
        BattleCase{"NegativeFractionalAttackRoundsDown", Record(0, 0, -1.5, 1, 1), true, 2},
        // Ratios no field allows keep the rules' result: 10^22 less 50 is 10^22 in doubles.
        BattleCase{"DefenceRatioOfTenToTheTwentieth", Record(0, 100, 50, 1e20, 1), true, 100},
        BattleCase{"AttackRatioOfTenToTheTwentieth", Record(0, 100, 1, 1, 1e20), false, 1},
        // Strengths past the largest double still give the rules' finite count, or the largest double.
        BattleCase{"HugeRatiosOnBothSides", Record(366, 100000, 1, kLargest, kLargest), true, 99999},
        BattleCase{"HugeAttackOverwhelms", Record(0, 1, kLargest, 1, kLargest), false, kLargest}),
    testing_support::CaseName());

struct RequiredCase {
    const char* name;
    BattleRecord record; // the attacking clans at index 2 play no part
    double attackers;
};

class FindRequiredAttackersTest : public testing::TestWithParam<RequiredCase> {};

TEST_P(FindRequiredAttackersTest, FindsTheLeastWinningAttack) {
    EXPECT_EQ(battle::FindRequiredAttackers(GetParam().record), GetParam().attackers);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, FindRequiredAttackersTest,
    testing::Values(RequiredCase{"OneMoreThanTheStartValue", Record(20, 100, 0, 10, 30), 68},
                    RequiredCase{"PlainClansAgainstPlainClans", Record(0, 100, 0, 1, 1), 101},
                    RequiredCase{"TypicalUse", Record(52, 54, 0, 5, 15), 66},
                    RequiredCase{"EmptyPlanetNeedsOne", Record(366, 0, 0, 99, 30), 1},
                    RequiredCase{"LargestPlanetIsFarAboveTheClansBound", Record(366, 100000, 0, 99, 1), 191070001},
                    // An attack ratio below 1 counts as the 1 that leaving the ratio field would put there.
                    RequiredCase{"ZeroAttackRatioCountsAsOne", Record(0, 100, 0, 1, 0), 101},
                    RequiredCase{"NegativeAttackRatioCountsAsOne", Record(0, 100, 0, 1, -7), 101},
                    // A pasted fraction of a ratio: each count's strength is Int(1.25 × n), so 2 clans make
                    // only 2 and leave no survivor.
                    RequiredCase{"FractionalAttackRatio", Record(0, 1, 0, 1, 1.25), 3},
                    // No defence needs one clan, never zero or fewer.
                    RequiredCase{"NegativeDefendersNeedOne", Record(0, -50, 0, 1, 1), 1},
                    // -0.5 defenders make a strength of -1, rounded down, not 0: one clan of ratio 1.9 wins.
                    RequiredCase{"NegativeFractionalDefendersNeedOne", Record(0, -0.5, 0, 1, 1.9), 1},
                    // The search keeps the rules' result for ratios no field allows: Int(10^20) less 100 is 10^20.
                    RequiredCase{"AttackRatioOfTenToTheTwentieth", Record(0, 100, 0, 1, 1e20), 1},
                    RequiredCase{"StrengthPastTheLargestDouble", Record(0, 1e300, 0, 1e300, 1e300), 1e300},
                    RequiredCase{"NegativeDefenceRatioNeedsOne", Record(10, 50, 0, -kLargest, 30), 1},
                    RequiredCase{"NegativePostsCountAsNone", Record(-40, 100, 0, 1, 1), 101}),
    testing_support::CaseName());

// Where a double no longer counts single clans the search cannot go clan by clan; it must still end with a
// whole, finite count that wins.
TEST(FindRequiredAttackersTest, EndsBeyondExactCounts) {
    for (const double ratio : {1.0, 1.5, 99.0, 1e15, kLargest}) {
        const BattleRecord record = Record(366, kLargest, 0, kLargest, ratio);
        const double attackers = battle::FindRequiredAttackers(record);
        EXPECT_TRUE(std::isfinite(attackers)) << ratio;
        EXPECT_EQ(attackers, std::floor(attackers)) << ratio;
        EXPECT_GE(attackers, 9007199254740992.0) << ratio;
    }
}

// Within the field limits the answer is the least count, from the start value up, that wins with a clan
// left: one clan fewer never does. Ratios may be pasted with a fraction, so they are drawn in hundredths.
TEST(FindRequiredAttackersTest, IsTheLeastWinningCountWithinTheFieldLimits) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> posts(0, 366);
    std::uniform_int_distribution<int> clans(0, 100000);
    std::uniform_int_distribution<int> hundredths(100, 9999);
    const auto ratio = [&] { return hundredths(random) / 100.0; };
    for (int trial = 0; trial < 20000; ++trial) {
        BattleRecord record = Record(posts(random), clans(random), 0, ratio(), ratio());
        const double attackers = battle::FindRequiredAttackers(record);
        record[battle::kAttClans] = attackers;
        const battle::Outcome winning = battle::Simulate(record);
        ASSERT_FALSE(winning.defenderHolds) << trial;
        ASSERT_GE(winning.survivors, 1) << trial;
        record[battle::kAttClans] = attackers - 1;
        const battle::Outcome fewer = battle::Simulate(record);
        ASSERT_TRUE(fewer.defenderHolds || fewer.survivors < 1) << trial;
    }
}

// Past the largest double the rules give what doubles without a bound on the exponent give: a battle whose ratios
// are scaled up by a power of two, which is exact, until its strengths overflow, keeps its outcome and its attackers.
// (Worked in a wider type instead, 100000 clans against a ratio of 10^297 kept 99999 of them, not the 100000 that
// doubles give.)
TEST(StrengthPastTheLargestDoubleTest, IsWorkedAsInDoublesOfUnboundedRange) {
    std::mt19937 random(20270103);
    std::uniform_int_distribution<int> posts(0, 366);
    std::uniform_int_distribution<int> clans(1, 100000);
    std::uniform_int_distribution<int> exponent(60, 80); // products past 2^53, so that Int changes nothing
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    constexpr int kScale = 943; // takes ratios of up to 2^81 to just below the largest double
    const auto ratio = [&] { return std::ldexp(mantissa(random), exponent(random)); };
    int overflowing = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const BattleRecord record = Record(posts(random), clans(random), clans(random), ratio(), ratio());
        BattleRecord scaled = record;
        scaled[battle::kDefRatio] = std::ldexp(record[battle::kDefRatio], kScale);
        scaled[battle::kAttRatio] = std::ldexp(record[battle::kAttRatio], kScale);
        overflowing += !std::isfinite(scaled[battle::kDefClans] * scaled[battle::kDefRatio]);
        const battle::Outcome outcome = battle::Simulate(record);
        const battle::Outcome scaledOutcome = battle::Simulate(scaled);
        ASSERT_EQ(scaledOutcome.defenderHolds, outcome.defenderHolds) << trial;
        ASSERT_EQ(scaledOutcome.survivors, outcome.survivors) << trial;
        ASSERT_EQ(battle::FindRequiredAttackers(scaled), battle::FindRequiredAttackers(record)) << trial;
    }
    EXPECT_GT(overflowing, 10000) << "too few battles passed the largest double";
    EXPECT_EQ(battle::Simulate(Record(0, 100000, 1, kLargest, 1e297)).survivors, 100000);
}

} // namespace
