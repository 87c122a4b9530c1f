// SPDX-License-Identifier: MIT
#include "form/calculator_form.h"
#include "support/case_name.h"
#include "support/memory_view.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using form::CalculatorForm;
using form::Control;
using testing_support::MemoryView;

using KeyHandler = void (CalculatorForm::*)(char32_t&);
using LeaveHandler = void (CalculatorForm::*)();

// Tests the rules that guard the form's entry fields: which keys they accept, what leaving a field
// does to its text, and how choosing a race fills a ratio. Each rule has a table of cases holding
// a pointer to the form's handler, so one test body serves several fields. The bodies build a
// fresh MemoryView and form without calling Form_Load, set the fields they need, call the handler
// and compare the text. Key handlers change the key passed to them, while leave and race handlers
// write to the view.
struct KeyCase {
    const char* name;
    Control field;
    // Must be the handler of the field named above; nothing else ties the two together, and a
    // mismatch would test one field with another's text.
    KeyHandler handler;
    // The field's text before the key arrives. The length limit is judged on this, without the new
    // character.
    std::string text;
    char32_t key;
    // True if the key must come through unchanged, false if it must be swallowed.
    bool passes;
};

class KeyFilterTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilterTest, LetsOnlyDigitsInWithinTheLength) {
    MemoryView view;
    CalculatorForm form(view);
    view.texts[GetParam().field] = GetParam().text;
    // A local copy, because the handler takes the key by reference and swallows it by setting it
    // to zero, while the parameter itself is constant.
    char32_t key = GetParam().key;
    (form.*GetParam().handler)(key);
    EXPECT_EQ(key, GetParam().passes ? GetParam().key : U'\0');
    EXPECT_EQ(view.texts[GetParam().field], GetParam().text) << "the filter never writes the field";
}

// The limits are three characters for posts, six for clans and two for ratios, and a digit passes
// only while the text is shorter. "36" therefore takes a 6, but "366" takes nothing more. The
// accented letter is two bytes in UTF-8, so counting bytes would wrongly refuse a digit after it;
// the character outside the basic plane would also count as two in UTF-16 units.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilterTest,
    testing::Values(
        KeyCase{"DigitIntoPosts", Control::txtMaxDps, &CalculatorForm::txtMaxDps_KeyPress, "36", U'6', true},
        KeyCase{"PostsAtThreeCharacters", Control::txtMaxDps, &CalculatorForm::txtMaxDps_KeyPress, "366", U'1', false},
        KeyCase{"DefClansUnderSix", Control::txtDefClans, &CalculatorForm::txtDefClans_KeyPress, "10000", U'0', true},
        KeyCase{"DefClansAtSix", Control::txtDefClans, &CalculatorForm::txtDefClans_KeyPress, "100000", U'0', false},
        KeyCase{"AttClansUnderSix", Control::txtAttClans, &CalculatorForm::txtAttClans_KeyPress, "", U'9', true},
        KeyCase{"AttClansAtSix", Control::txtAttClans, &CalculatorForm::txtAttClans_KeyPress, "999999", U'9', false},
        KeyCase{"DefRatioUnderTwo", Control::cboDefRatio, &CalculatorForm::cboDefRatio_KeyPress, "1", U'0', true},
        // The whole text counts, even when all of it is selected to be typed over.
        KeyCase{"DefRatioAtTwo", Control::cboDefRatio, &CalculatorForm::cboDefRatio_KeyPress, "10", U'5', false},
        KeyCase{"AttRatioAtTwo", Control::cboAttRatio, &CalculatorForm::cboAttRatio_KeyPress, "30", U'1', false},
        // Only the ten digit codes pass; Backspace and Enter are swallowed like letters.
        KeyCase{"Letter", Control::txtDefClans, &CalculatorForm::txtDefClans_KeyPress, "5", U'a', false},
        KeyCase{"Backspace", Control::txtDefClans, &CalculatorForm::txtDefClans_KeyPress, "5", U'\b', false},
        KeyCase{"Enter", Control::cboAttRatio, &CalculatorForm::cboAttRatio_KeyPress, "", U'\r', false},
        KeyCase{"Minus", Control::txtMaxDps, &CalculatorForm::txtMaxDps_KeyPress, "", U'-', false},
        KeyCase{"Point", Control::txtAttClans, &CalculatorForm::txtAttClans_KeyPress, "5", U'.', false},
        KeyCase{"ArabicIndicDigit", Control::txtAttClans, &CalculatorForm::txtAttClans_KeyPress, "5", U'\u0663', false},
        // Lengths are counted in characters, not bytes.
        KeyCase{"OneAccentedCharacter", Control::cboDefRatio, &CalculatorForm::cboDefRatio_KeyPress, "\xC3\xA9", U'1',
                true},
        KeyCase{"OneCharacterOutsideTheBasicPlane", Control::cboAttRatio, &CalculatorForm::cboAttRatio_KeyPress,
                "\xF0\x9F\x9A\x80", U'1', true},
        KeyCase{"TwoAccentedCharacters", Control::cboDefRatio, &CalculatorForm::cboDefRatio_KeyPress,
                "\xC3\xA9\xC3\xA9", U'1', false}),
    testing_support::CaseName());

struct LeaveCase {
    const char* name;
    Control field;
    // Shares its type with the race handlers further down: no arguments and no result, so the
    // effect shows only in the view.
    LeaveHandler handler;
    std::string before;
    // Equal to the text before when the rule must leave the field alone.
    std::string after;
};

class LeaveRuleTest : public testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveRuleTest, HoldsTheFieldToItsBound) {
    MemoryView view;
    CalculatorForm form(view);
    view.texts[GetParam().field] = GetParam().before;
    (form.*GetParam().handler)();
    EXPECT_EQ(view.texts[GetParam().field], GetParam().after);
}

// Ratios have a lower bound, so 0, 0.5 and plain text all become 1. Posts and attacking clans have
// an upper bound, 366 and 100000, and a value exactly on it stays. 191070001 is a number the
// attackers command can write, here cut to 100000 on leaving the field.
INSTANTIATE_TEST_SUITE_P(
    Fields, LeaveRuleTest,
    testing::Values(
        LeaveCase{"AttRatioEmpty", Control::cboAttRatio, &CalculatorForm::cboAttRatio_LostFocus, "", "1"},
        LeaveCase{"AttRatioZero", Control::cboAttRatio, &CalculatorForm::cboAttRatio_LostFocus, "0", "1"},
        LeaveCase{"AttRatioAtMost", Control::cboAttRatio, &CalculatorForm::cboAttRatio_LostFocus, "99", "99"},
        LeaveCase{"DefRatioFraction", Control::cboDefRatio, &CalculatorForm::cboDefRatio_LostFocus, "0.5", "1"},
        LeaveCase{"DefRatioText", Control::cboDefRatio, &CalculatorForm::cboDefRatio_LostFocus, "ten", "1"},
        LeaveCase{"DefRatioKept", Control::cboDefRatio, &CalculatorForm::cboDefRatio_LostFocus, "10", "10"},
        LeaveCase{"PostsAboveTheCeiling", Control::txtMaxDps, &CalculatorForm::txtMaxDps_LostFocus, "999", "366"},
        LeaveCase{"PostsAtTheCeiling", Control::txtMaxDps, &CalculatorForm::txtMaxDps_LostFocus, "366", "366"},
        // An emptied posts or attacking clans field stays empty and reads as 0 in the commands.
        LeaveCase{"PostsEmpty", Control::txtMaxDps, &CalculatorForm::txtMaxDps_LostFocus, "", ""},
        LeaveCase{"AttClansEmpty", Control::txtAttClans, &CalculatorForm::txtAttClans_LostFocus, "", ""},
        LeaveCase{"AttClansAboveTheBound", Control::txtAttClans, &CalculatorForm::txtAttClans_LostFocus, "191070001",
                  "100000"},
        LeaveCase{"AttClansAtTheBound", Control::txtAttClans, &CalculatorForm::txtAttClans_LostFocus, "100000",
                  "100000"}),
    testing_support::CaseName());

// Leaving the defending clans writes two fields, so each case gives the expected text of both.
struct DefClansCase {
    const char* name;
    std::string clans;
    std::string clansAfter;
    std::string postsAfter;
};

class DefClansLeaveTest : public testing::TestWithParam<DefClansCase> {};

// The posts follow the defending clans each time the field is left, whatever posts were typed.
TEST_P(DefClansLeaveTest, PostsFollowTheClans) {
    MemoryView view;
    CalculatorForm form(view);
    view.texts[Control::txtDefClans] = GetParam().clans;
    // No case expects 7 posts, so a handler that failed to write the field would be caught.
    view.texts[Control::txtMaxDps] = "7";
    form.txtDefClans_LostFocus();
    EXPECT_EQ(view.texts[Control::txtDefClans], GetParam().clansAfter);
    EXPECT_EQ(view.texts[Control::txtMaxDps], GetParam().postsAfter);
}

// Posts equal the clans for 30 and 12.5 but fall behind at 54, which gives 52, and 100000 clans
// give 366. The clans are cut to their bound before the posts are worked out. A blank or negative
// entry stays as typed, yet its posts come out as 0 and never below.
INSTANTIATE_TEST_SUITE_P(Clans, DefClansLeaveTest,
                         testing::Values(DefClansCase{"AboveTheBound", "999999", "100000", "366"},
                                         DefClansCase{"FiftyFour", "54", "54", "52"},
                                         DefClansCase{"Thirty", "30", "30", "30"}, DefClansCase{"Zero", "0", "0", "0"},
                                         DefClansCase{"Empty", "", "0", "0"}, DefClansCase{"Blank", " ", " ", "0"},
                                         DefClansCase{"Fraction", "12.5", "12.5", "12.5"},
                                         DefClansCase{"Negative", "-50", "-50", "0"}),
                         testing_support::CaseName());

// Leaving the posts field applies only the fixed ceiling of 366, so 300 posts stand beside 10
// clans. The link runs one way, from clans to posts.
TEST(PostsLeaveTest, NothingChecksThePostsAgainstTheClans) {
    MemoryView view;
    CalculatorForm form(view);
    view.texts[Control::txtDefClans] = "10";
    view.texts[Control::txtMaxDps] = "300";
    form.txtMaxDps_LostFocus();
    EXPECT_EQ(view.texts[Control::txtMaxDps], "300");
}

// The race box and the ratio field must be on the same side as the handler: cboRaceDef with
// cboDefRatio, cboRaceAtt with cboAttRatio.
struct RaceCase {
    const char* name;
    LeaveHandler handler;
    Control raceBox;
    std::string race;
    Control ratioField;
    std::string ratio;
};

class RaceChoiceTest : public testing::TestWithParam<RaceCase> {};

TEST_P(RaceChoiceTest, FillsTheSidesRatio) {
    MemoryView view;
    CalculatorForm form(view);
    view.texts[GetParam().raceBox] = GetParam().race;
    // No race here has a ratio of 77, so the handler must have replaced it, even where the
    // expected value is 1.
    view.texts[GetParam().ratioField] = "77";
    (form.*GetParam().handler)();
    EXPECT_EQ(view.texts[GetParam().ratioField], GetParam().ratio);
}

// Lizard and Birdmen appear on both sides because their ratios differ: 10 and 30, 5 and 1. An
// unlisted race and the box's own prompt text both fill in 1, so an earlier race's ratio does not
// linger.
INSTANTIATE_TEST_SUITE_P(Races, RaceChoiceTest,
                         testing::Values(RaceCase{"LizardDefends", &CalculatorForm::cboRaceDef_Click,
                                                  Control::cboRaceDef, "Lizard", Control::cboDefRatio, "10"},
                                         RaceCase{"LizardAttacks", &CalculatorForm::cboRaceAtt_Click,
                                                  Control::cboRaceAtt, "Lizard", Control::cboAttRatio, "30"},
                                         RaceCase{"BirdmenDefend", &CalculatorForm::cboRaceDef_Click,
                                                  Control::cboRaceDef, "Birdmen", Control::cboDefRatio, "5"},
                                         RaceCase{"BirdmenAttack", &CalculatorForm::cboRaceAtt_Click,
                                                  Control::cboRaceAtt, "Birdmen", Control::cboAttRatio, "1"},
                                         RaceCase{"FascistsAttack", &CalculatorForm::cboRaceAtt_Click,
                                                  Control::cboRaceAtt, "Fascist", Control::cboAttRatio, "15"},
                                         RaceCase{"OtherRace", &CalculatorForm::cboRaceDef_Click, Control::cboRaceDef,
                                                  "Robot", Control::cboDefRatio, "1"},
                                         RaceCase{"PromptText", &CalculatorForm::cboRaceAtt_Click, Control::cboRaceAtt,
                                                  "Attacking Race", Control::cboAttRatio, "1"}),
                         testing_support::CaseName());

} // namespace
