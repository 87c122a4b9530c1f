// SPDX-License-Identifier: MIT
#include "battle/number_text.h"
#include "support/case_name.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

struct ReadCase {
    const char* name;
    std::string text;
    double value;
};

class ReadNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTest, ReadsTheLeadingNumber) {
    EXPECT_EQ(battle::ReadNumber(GetParam().text), GetParam().value);
}

constexpr double kLargest = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumberTest,
    testing::Values(
        // Text that does not start with a number reads as 0, and reading never fails.
        ReadCase{"Empty", "", 0}, ReadCase{"Letters", "abc", 0}, ReadCase{"LoneMinus", "-", 0},
        ReadCase{"LonePoint", ".", 0}, ReadCase{"HexPrefixIsNotRead", "0x10", 0},
        ReadCase{"FullwidthDigitsAreNotDigits", "\xEF\xBC\x91\xEF\xBC\x92", 0},
        // The leading number is taken and the rest ignored.
        ReadCase{"LeadingZeros", "007", 7}, ReadCase{"TrailingLetters", "12abc", 12},
        ReadCase{"ExponentIsNotRead", "1e5", 1}, ReadCase{"SecondPointEnds", "1.2.3", 1.2},
        ReadCase{"CarriageReturnEnds", "1\r2", 1},
        // Blanks, tabs and line feeds are skipped wherever they stand.
        ReadCase{"BlankBetweenDigits", "1 2", 12}, ReadCase{"LeadingWhitespace", " \t\n5", 5},
        ReadCase{"BlankAfterSign", "- 5", -5}, ReadCase{"BlankAroundPoint", "1 . 5", 1.5},
        // Signs and fractions.
        ReadCase{"Negative", "-5", -5}, ReadCase{"ExplicitPlus", "+5", 5}, ReadCase{"Fraction", "12.5", 12.5},
        ReadCase{"PointFirst", ".5", 0.5}, ReadCase{"PointLast", "5.", 5},
        // Fifteen whole digits are exact in a double; the sixteenth may round.
        ReadCase{"FifteenDigits", "999999999999999", 999999999999999.0},
        ReadCase{"SixteenDigitsRound", "9999999999999999", 1e16},
        // Numbers beyond a double saturate; a long tail still reads to the nearest double.
        ReadCase{"BeyondTheLargestDouble", "1" + std::string(400, '0'), kLargest},
        ReadCase{"BeyondTheLargestNegativeDouble", "-" + std::string(400, '9'), -kLargest},
        ReadCase{"BelowTheSmallestDouble", "0." + std::string(400, '0') + "1", 0},
        ReadCase{"ThousandDigitFraction", "0." + std::string(1000, '3'), 1.0 / 3.0},
        ReadCase{"LargestWholeNumberThatFits", "179769313486231570" + std::string(291, '0'), kLargest}),
    testing_support::CaseName());

TEST(ReadNumberTest, CutOffFractionTailStillRoundsUp) {
    // Exactly halfway between two doubles, then a nonzero digit far past what reading keeps.
    const std::string halfway = "9007199254740993." + std::string(900, '0') + "1";
    EXPECT_EQ(battle::ReadNumber(halfway), 9007199254740994.0);
    EXPECT_EQ(battle::ReadNumber("9007199254740993"), 9007199254740992.0);
}

// The exact decimal text of m × 2^-1075: the point and 1075 digits, the last of them 5 for an odd m.
std::string ExactHalfUnits(std::uint64_t m) {
    std::vector<int> digits; // least significant first
    for (; m > 0; m /= 10) {
        digits.push_back(static_cast<int>(m % 10));
    }
    for (int power = 0; power < 1075; ++power) { // times 5^1075, then a point 1075 places in
        int carry = 0;
        for (int& digit : digits) {
            const int product = digit * 5 + carry;
            digit = product % 10;
            carry = product / 10;
        }
        if (carry > 0) {
            digits.push_back(carry);
        }
    }
    digits.resize(1075, 0);
    std::string text = "0.";
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        text += static_cast<char>('0' + *digit);
    }
    return text;
}

enum class Near { Below, Exactly, Above };

struct HalfwayCase {
    const char* name;
    std::uint64_t halfUnits; // odd: the text lies halfway between two subnormals, in units of 2^-1075
    Near near;
    double units; // the double expected, in units of the smallest subnormal 2^-1074
};

class SubnormalHalfwayTest : public testing::TestWithParam<HalfwayCase> {};

// Halfway points between subnormals have up to 767 significant digits behind more than 300 zeros; a text just
// off one, however long, must round as its full digits say, ties to even.
TEST_P(SubnormalHalfwayTest, RoundsAsTheFullDigitsSay) {
    std::string text = ExactHalfUnits(GetParam().halfUnits);
    if (GetParam().near == Near::Below) {
        text.back() = '4';
        text += std::string(60, '9');
    } else if (GetParam().near == Near::Above) {
        text += std::string(60, '0') + "1";
    }
    EXPECT_EQ(battle::ReadNumber(text), std::ldexp(GetParam().units, -1074)) << text.size() << " characters";
}

constexpr std::uint64_t kLargestSubnormalUnits = (std::uint64_t{1} << 52) - 1;

INSTANTIATE_TEST_SUITE_P(Texts, SubnormalHalfwayTest,
                         testing::Values(HalfwayCase{"BelowHalfTheSmallest", 1, Near::Below, 0},
                                         HalfwayCase{"HalfTheSmallestTiesToZero", 1, Near::Exactly, 0},
                                         HalfwayCase{"AboveHalfTheSmallest", 1, Near::Above, 1},
                                         HalfwayCase{"BelowOneAndAHalf", 3, Near::Below, 1},
                                         HalfwayCase{"OneAndAHalfTiesToTwo", 3, Near::Exactly, 2},
                                         HalfwayCase{"BelowTheTopHalfway", 2 * kLargestSubnormalUnits + 1, Near::Below,
                                                     static_cast<double>(kLargestSubnormalUnits)},
                                         HalfwayCase{"TopHalfwayTiesToTheSmallestNormal",
                                                     2 * kLargestSubnormalUnits + 1, Near::Exactly,
                                                     static_cast<double>(kLargestSubnormalUnits + 1)},
                                         HalfwayCase{"AboveTheTopHalfway", 2 * kLargestSubnormalUnits + 1, Near::Above,
                                                     static_cast<double>(kLargestSubnormalUnits + 1)}),
                         testing_support::CaseName());

struct WriteCase {
    const char* name;
    double value;
    std::string plain;
};

class PlainNumberTextTest : public testing::TestWithParam<WriteCase> {};

TEST_P(PlainNumberTextTest, WritesPlainDigits) {
    EXPECT_EQ(battle::PlainNumberText(GetParam().value), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PlainNumberTextTest,
    testing::Values(WriteCase{"Zero", 0, "0"}, WriteCase{"MinusZero", -0.0, "0"}, WriteCase{"Twelve", 12, "12"},
                    WriteCase{"HundredThousand", 100000, "100000"}, WriteCase{"TwelveAndAHalf", 12.5, "12.5"},
                    WriteCase{"Negative", -12, "-12"}, WriteCase{"Third", 1.0 / 3.0, "0.333333333333333"},
                    // Fifteen significant digits round away the representation error of the strength.
                    WriteCase{"JustBelow115", 114.99999999999999, "115"}, WriteCase{"Small", 0.00001, "0.00001"},
                    WriteCase{"RequiredAttackersAtTheEdge", 191070001, "191070001"},
                    WriteCase{"FifteenDigits", 999999999999999.0, "999999999999999"},
                    WriteCase{"SixteenDigitsRound", 9999999999999998.0, "10000000000000000"},
                    // Past fifteen digits the value is rounded, yet never written with an exponent.
                    WriteCase{"EighteenDigits", 123456789012345678.0, "123456789012346000"},
                    WriteCase{"Huge", 1e20, "100000000000000000000"}),
    testing_support::CaseName());

TEST(PlainNumberTextTest, LargestDoubleHasAllItsDigits) {
    const std::string text = battle::PlainNumberText(std::numeric_limits<double>::max());
    EXPECT_EQ(text.size(), 309U);
    EXPECT_TRUE(text.starts_with("179769313486232"));
    EXPECT_EQ(text.find_first_not_of('0', 15), std::string::npos);
}

TEST(SignedNumberTextTest, KeepsOnePositionForTheSign) {
    EXPECT_EQ(battle::SignedNumberText(0), " 0");
    EXPECT_EQ(battle::SignedNumberText(26), " 26");
    EXPECT_EQ(battle::SignedNumberText(-3), "-3");
}

} // namespace
