// SPDX-License-Identifier: MIT
#include "form/calculator_form.h"
#include "support/memory_view.h"

#include <gtest/gtest.h>

namespace {

using form::Control;
using testing_support::MemoryView;

// Tests the form's command buttons: the battle result, the attackers required, and the two exits.
// A test puts text into the MemoryView's fields, calls a click handler and reads back the text and
// colour the form wrote. The form also keeps its place in a rotating list of messages between
// clicks, so the order of clicks within a test matters.
class CommandsTest : public testing::Test {
protected:
    void SetUp() override { form.Form_Load(); }

    // The order is posts, defending clans, attacking clans, defending ratio, attacking ratio. All
    // are strings, so swapped arguments still compile. It fills the view directly and runs no form
    // handler.
    void Enter(const char* posts, const char* defClans, const char* attClans, const char* defRatio,
               const char* attRatio) {
        view.texts[Control::txtMaxDps] = posts;
        view.texts[Control::txtDefClans] = defClans;
        view.texts[Control::txtAttClans] = attClans;
        view.texts[Control::cboDefRatio] = defRatio;
        view.texts[Control::cboAttRatio] = attRatio;
    }
    std::string Result() const { return view.texts.at(Control::TxtResult); }
    form::Colour ResultColour() const { return view.colours.at(Control::TxtResult); }

    MemoryView view;
    form::CalculatorForm form{view};
};

// The start values are Form_Load's own writes, whatever the fields held before.
TEST(FormLoadTest, WritesTheStartValues) {
    MemoryView view;
    // Junk in each field shows that the values checked below come from Form_Load and not from the
    // view's own defaults.
    for (auto& [control, text] : view.texts) {
        text = "junk";
    }
    view.tag = "junk";
    form::CalculatorForm form{view};
    form.Form_Load();
    EXPECT_EQ(view.tag, "1");
    EXPECT_EQ(view.texts[Control::txtDefClans], "0");
    EXPECT_EQ(view.texts[Control::txtMaxDps], "0");
    EXPECT_EQ(view.texts[Control::txtAttClans], "0");
    EXPECT_EQ(view.texts[Control::cboDefRatio], "1");
    EXPECT_EQ(view.texts[Control::cboAttRatio], "1");
}

// The incomplete-entry messages rotate, and the result colour is left alone.
TEST_F(CommandsTest, IncompleteEntryMessagesRotate) {
    // There are three messages; the fourth entry repeats the first to show the wrap-around.
    const std::array<std::string, 4> expected = {
        "Complete all entries to get a result!", "Entries still incorrect, no result possible!",
        "Getting into a bit of a rut here or what ;-)", "Complete all entries to get a result!"};
    for (const std::string& message : expected) {
        form.cmdResult_Click();
        EXPECT_EQ(Result(), message);
        EXPECT_EQ(ResultColour(), testing_support::kGreen);
    }
}

TEST_F(CommandsTest, AResultRestartsTheMessages) {
    form.cmdResult_Click();
    // After two failed clicks the third message would be next. The result in between sets the list
    // back to its start.
    form.cmdResult_Click();
    Enter("10", "60", "50", "1", "1");
    form.cmdResult_Click();
    EXPECT_TRUE(Result().starts_with("DEFENDING: "));
    view.texts[Control::txtAttClans] = "0";
    form.cmdResult_Click();
    EXPECT_EQ(Result(), "Complete all entries to get a result!");
    EXPECT_EQ(ResultColour(), testing_support::kRed) << "a message keeps the last result's colour";
}

TEST_F(CommandsTest, DefenderWinsInTheDefendingRaceColour) {
    view.texts[Control::cboRaceDef] = "Fed";
    view.texts[Control::cboRaceAtt] = "Robot";
    Enter("10", "60", "50", "1", "1");
    form.cmdResult_Click();
    // The numbers fit a defence raised by a twentieth per post: 60 * 1.5 = 90, less 50 attackers
    // leaves 40, and 40 / 1.5 = 26.67, cut to 26.
    EXPECT_EQ(Result(), "DEFENDING: Fed win with  26 clans surviving the battle");
    EXPECT_EQ(ResultColour(), testing_support::kRed);
}

TEST_F(CommandsTest, TieGoesToTheAttackerInTheAttackingRaceColour) {
    view.texts[Control::cboRaceAtt] = "Fed";
    // An exact tie by the same reckoning: 50 clans * ratio 5 * 1.6 for 12 posts = 400, equal to
    // the attackers.
    Enter("12", "50", "400", "5", "1");
    form.cmdResult_Click();
    EXPECT_EQ(Result(), "ATTACKING: Fed win with  0 clans surviving the battle");
    // The same race name gave red as defender, so the colour belongs to the side's race box and
    // not to the race.
    EXPECT_EQ(ResultColour(), testing_support::kYellow);
}

TEST_F(CommandsTest, ResultTakesTheRaceBoxAsItShows) {
    Enter("10", "60", "50", "1", "1");
    form.cmdResult_Click();
    EXPECT_EQ(Result(), "DEFENDING: Defending Race win with  26 clans surviving the battle");
    view.colours[Control::cboRaceAtt] = {1, 2, 3};
    view.texts[Control::cboRaceAtt] = "typed name";
    // With no posts, one defender cancels one of the 50 attackers, which leaves 49.
    Enter("0", "1", "50", "1", "1");
    form.cmdResult_Click();
    EXPECT_EQ(Result(), "ATTACKING: typed name win with  49 clans surviving the battle");
    EXPECT_EQ(ResultColour(), (form::Colour{1, 2, 3})) << "the colour is read from the window at the time";
}

// Zero posts are a valid planet; every clan and ratio field needs at least one whole unit.
TEST_F(CommandsTest, InputCheckExemptsOnlyThePosts) {
    Enter("", "60", "50", "1", "1");
    form.cmdResult_Click();
    EXPECT_TRUE(Result().starts_with("DEFENDING: ")) << Result();
    for (const Control field :
         {Control::txtDefClans, Control::txtAttClans, Control::cboDefRatio, Control::cboAttRatio}) {
        // A new form for each field starts at the first message; a shared one would move on to the
        // next and fail the comparison.
        MemoryView fresh;
        form::CalculatorForm freshForm(fresh);
        fresh.texts = view.texts;
        // One field at a time drops below a whole unit while the others keep their valid values,
        // so a failure points to that field.
        fresh.texts[field] = "0.9";
        freshForm.cmdResult_Click();
        EXPECT_EQ(fresh.texts[Control::TxtResult], "Complete all entries to get a result!");
    }
}

TEST_F(CommandsTest, CalcAttClansWritesTheRequiredAttackers) {
    Enter("20", "100", "5", "10", "30");
    // 100 clans * ratio 10 * 2 for 20 posts = 2000; divided by ratio 30 that is 66.67, and one
    // more gives 67.67, shown as 68. The 5 attackers entered play no part.
    form.cmdAttReq_Click();
    EXPECT_EQ(view.texts[Control::txtAttClans], "68");
    Enter("0", "0", "5", "10", "30");
    form.cmdAttReq_Click();
    EXPECT_EQ(view.texts[Control::txtAttClans], "1");
    // Far above the clans bound: the field is held to it only when the player next leaves it.
    Enter("366", "100000", "5", "99", "1");
    form.cmdAttReq_Click();
    // 100000 * 99 * 19.3 for 366 posts = 191070000, plus one.
    EXPECT_EQ(view.texts[Control::txtAttClans], "191070001");
}

TEST_F(CommandsTest, CalcAttClansLeavesResultAndMessagesAlone) {
    form.cmdResult_Click();
    // Forgets the writes of the first result click, so the count below covers the attackers
    // command alone.
    view.writes.clear();
    Enter("20", "100", "0", "10", "30");
    form.cmdAttReq_Click();
    ASSERT_EQ(view.writes.size(), 1U);
    EXPECT_EQ(view.writes[0].control, Control::txtAttClans);
    // Makes the entries incomplete again. Seeing the second message shows that the attackers
    // command neither advanced nor restarted the list.
    view.texts[Control::txtDefClans] = "0";
    form.cmdResult_Click();
    EXPECT_EQ(Result(), "Entries still incorrect, no result possible!");
}

TEST_F(CommandsTest, BothExitsEndTheProgram) {
    form.cmdExit_Click();
    EXPECT_TRUE(view.ended);
    // A separate view, because the first is already marked as ended and would hide an exit that
    // does nothing.
    MemoryView other;
    form::CalculatorForm otherForm(other);
    otherForm.Exit_Click();
    EXPECT_TRUE(other.ended);
}

} // namespace
