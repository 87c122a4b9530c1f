// SPDX-License-Identifier: MIT
#include "cli/battle_sheet.h"
#include "cli/known_battles.h"
#include "form/calculator_form.h"
#include "support/memory_view.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using form::CalculatorForm;
using form::Control;
using testing_support::MemoryView;

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// The known table has no quoted fields, so a comma always ends one.
std::vector<std::vector<std::string>> Rows(std::string_view table) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Split(table, '\n')) {
        if (!line.empty()) {
            rows.push_back(Split(line, ','));
        }
    }
    return rows;
}

// A player at the window: each given field typed key by key into an emptied field through its filter, and left.
class Player {
public:
    Player() { form_.Form_Load(); }

    void Choose(Control race, void (CalculatorForm::*click)(), const std::string& name) {
        if (!name.empty()) {
            view_.texts[race] = name;
            (form_.*click)();
        }
    }
    void Type(Control field, void (CalculatorForm::*keyPress)(char32_t&), const std::string& text) {
        if (text.empty()) {
            return;
        }
        view_.texts[field].clear();
        for (const char c : text) {
            char32_t key = static_cast<unsigned char>(c);
            (form_.*keyPress)(key);
            if (key != 0) {
                view_.texts[field] += static_cast<char>(key);
            }
        }
    }
    void Leave(void (CalculatorForm::*lostFocus)()) { (form_.*lostFocus)(); }
    void Click(void (CalculatorForm::*click)()) { (form_.*click)(); }
    const std::string& Shown(Control control) const { return view_.texts.at(control); }
    form::Colour ResultColour() const { return view_.colours.at(Control::TxtResult); }

private:
    MemoryView view_;
    CalculatorForm form_{view_};
};

// The tool answers the known table exactly as the table says.
TEST(KnownBattlesTest, TheToolGivesTheKnownAnswers) {
    std::istringstream sheet{std::string(testing_support::kKnownBattles)};
    std::ostringstream answers;
    std::ostringstream errors;
    const cli::SheetCount count = cli::WorkSheet(sheet, cli::Format::Csv, answers, errors);
    EXPECT_EQ(answers.str(), testing_support::kKnownAnswers);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(count.unreadable, 0U);
}

// The same battles played in the window, in the order a player fills the fields in, agree with the tool's answers
// line by line: the fields as left, the result line and its colour, and the attackers Calc Att Clans writes.
TEST(KnownBattlesTest, TheWindowAgreesLineByLine) {
    const auto battles = Rows(testing_support::kKnownBattles);
    const auto answers = Rows(testing_support::kKnownAnswers);
    ASSERT_EQ(battles.size(), answers.size());
    ASSERT_EQ(battles[0], std::vector<std::string>(answers[0].begin(), answers[0].begin() + 7))
        << "the tables' columns differ";
    for (std::size_t row = 1; row < battles.size(); ++row) {
        const std::vector<std::string>& given = battles[row];
        const std::vector<std::string>& answer = answers[row];
        SCOPED_TRACE("line " + std::to_string(row + 1));
        Player player;
        player.Choose(Control::cboRaceDef, &CalculatorForm::cboRaceDef_Click, given[0]);
        player.Type(Control::cboDefRatio, &CalculatorForm::cboDefRatio_KeyPress, given[1]);
        player.Leave(&CalculatorForm::cboDefRatio_LostFocus);
        player.Type(Control::txtDefClans, &CalculatorForm::txtDefClans_KeyPress, given[2]);
        player.Leave(&CalculatorForm::txtDefClans_LostFocus);
        player.Type(Control::txtMaxDps, &CalculatorForm::txtMaxDps_KeyPress, given[3]);
        player.Leave(&CalculatorForm::txtMaxDps_LostFocus);
        player.Choose(Control::cboRaceAtt, &CalculatorForm::cboRaceAtt_Click, given[4]);
        player.Type(Control::cboAttRatio, &CalculatorForm::cboAttRatio_KeyPress, given[5]);
        player.Leave(&CalculatorForm::cboAttRatio_LostFocus);
        player.Type(Control::txtAttClans, &CalculatorForm::txtAttClans_KeyPress, given[6]);
        player.Leave(&CalculatorForm::txtAttClans_LostFocus); // the click on Run takes the focus from the field

        EXPECT_EQ(player.Shown(Control::cboDefRatio), answer[1]);
        EXPECT_EQ(player.Shown(Control::txtDefClans), answer[2]);
        EXPECT_EQ(player.Shown(Control::txtMaxDps), answer[3]);
        EXPECT_EQ(player.Shown(Control::cboAttRatio), answer[5]);
        EXPECT_EQ(player.Shown(Control::txtAttClans), answer[6]);
        player.Click(&CalculatorForm::cmdResult_Click);
        EXPECT_EQ(player.Shown(Control::TxtResult), answer[9]);
        const std::string winner = player.ResultColour() == testing_support::kRed      ? "defender"
                                   : player.ResultColour() == testing_support::kYellow ? "attacker"
                                                                                       : "";
        EXPECT_EQ(winner, answer[7]);
        player.Click(&CalculatorForm::cmdAttReq_Click);
        EXPECT_EQ(player.Shown(Control::txtAttClans), answer[10]);
    }
}

} // namespace
