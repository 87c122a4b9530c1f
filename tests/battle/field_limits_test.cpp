// SPDX-License-Identifier: MIT
#include "battle/field_limits.h"
#include "support/case_name.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct CeilingCase {
    const char* name;
    double clans;
    double posts;
};

class PostCeilingTest : public testing::TestWithParam<CeilingCase> {};

TEST_P(PostCeilingTest, GivesTheMostPosts) {
    EXPECT_EQ(battle::PostCeiling(GetParam().clans), GetParam().posts);
}

INSTANTIATE_TEST_SUITE_P(
    Planets, PostCeilingTest,
    testing::Values(CeilingCase{"NoClans", 0, 0}, CeilingCase{"NegativeClans", -5, 0}, CeilingCase{"One", 1, 1},
                    CeilingCase{"Fifty", 50, 50}, CeilingCase{"FiftyOne", 51, 51}, CeilingCase{"FiftyFour", 54, 52},
                    CeilingCase{"FiftyFive", 55, 52}, CeilingCase{"Hundred", 100, 57},
                    CeilingCase{"HundredFifty", 150, 60}, CeilingCase{"Thousand", 1000, 80},
                    CeilingCase{"LargestPlanet", 100000, 366},
                    // Up to fifty clans a fraction passes through; above, the root is cut to a whole number.
                    CeilingCase{"FractionBelowFifty", 12.5, 12.5}, CeilingCase{"FractionAboveFifty", 50.5, 50}),
    testing_support::CaseName());

TEST(FieldLimitsTest, PostsBoundIsTheCeilingOfTheLargestPlanet) {
    EXPECT_EQ(battle::PostCeiling(battle::kClansLimit.bound), battle::kPostsLimit.bound);
}

// Bounds compare the whole part of the value: a fraction just past the bound is still inside it.
TEST(FieldLimitsTest, BoundsCompareTheWholePart) {
    EXPECT_FALSE(battle::IsOutOfBound(battle::kPostsLimit, 366.9));
    EXPECT_TRUE(battle::IsOutOfBound(battle::kPostsLimit, 367));
    EXPECT_FALSE(battle::IsOutOfBound(battle::kRatioLimit, 1.0));
    EXPECT_TRUE(battle::IsOutOfBound(battle::kRatioLimit, 0.99));
    EXPECT_TRUE(battle::IsOutOfBound(battle::kRatioLimit, -1));
    EXPECT_FALSE(battle::IsOutOfBound(battle::kClansLimit, -1e300));
}

} // namespace
