// SPDX-License-Identifier: MIT
#include "form/calculator_form.h"

#include "battle/number_text.h"
#include "battle/outcome.h"
#include "battle/rounding.h"

#include <algorithm>
#include <array>

namespace form {
namespace {

// Rotated through, so that a player who keeps pressing on sees the calculator answer back.
constexpr std::array<std::string_view, 3> kIncompleteEntryMessages = {
    "Complete all entries to get a result!",
    "Entries still incorrect, no result possible!",
    "Getting into a bit of a rut here or what ;-)",
};

// Clans and ratios must each be at least one whole unit; zero posts are a valid planet.
bool IsComplete(const battle::BattleRecord& record) {
    constexpr std::array checked = {battle::kDefClans, battle::kAttClans, battle::kDefRatio, battle::kAttRatio};
    return std::all_of(checked.begin(), checked.end(),
                       [&record](battle::BattleIndex index) { return battle::Int(record[index]) >= 1.0; });
}

} // namespace

void CalculatorForm::Form_Load() {
    // "1" means the background is on, so the first Background_Toggle_Click switches it off.
    view_.SetTag("1");
    view_.SetText(Control::txtDefClans, "0");
    view_.SetText(Control::txtMaxDps, "0");
    view_.SetText(Control::txtAttClans, "0");
    view_.SetText(Control::cboDefRatio, "1");
    view_.SetText(Control::cboAttRatio, "1");
}

// Reads the fields afresh on every call; nothing is cached, so a handler works on exactly what the
// window shows at that moment.
battle::BattleRecord CalculatorForm::ReadRecord() const {
    battle::BattleRecord record{};
    record[battle::kPosts] = battle::ReadNumber(view_.Text(Control::txtMaxDps));
    record[battle::kDefClans] = battle::ReadNumber(view_.Text(Control::txtDefClans));
    record[battle::kAttClans] = battle::ReadNumber(view_.Text(Control::txtAttClans));
    record[battle::kDefRatio] = battle::ReadNumber(view_.Text(Control::cboDefRatio));
    record[battle::kAttRatio] = battle::ReadNumber(view_.Text(Control::cboAttRatio));
    return record;
}

void CalculatorForm::cmdResult_Click() {
    const battle::BattleRecord record = ReadRecord();
    if (!IsComplete(record)) {
        // The message is picked before the count advances, so repeated presses show entries 0, 1,
        // 2 and then 0 again. The remainder keeps the index inside the table. The result's colour
        // stays as the last battle left it.
        view_.SetText(Control::TxtResult, kIncompleteEntryMessages[static_cast<std::size_t>(EntryErrorCount)]);
        EntryErrorCount = (EntryErrorCount + 1) % static_cast<int>(kIncompleteEntryMessages.size());
        return;
    }

    const battle::Outcome outcome = battle::Simulate(record);
    // The winner's race box supplies both the name in the sentence and the colour of the result.
    const Control winner = outcome.defenderHolds ? Control::cboRaceDef : Control::cboRaceAtt;
    std::string result = outcome.defenderHolds ? "DEFENDING: " : "ATTACKING: ";
    result += view_.Text(winner);
    result += " win with ";
    // A count that is not negative carries a space in place of the sign, so 12 survivors leave two
    // spaces after "with". The form fuzz test expects this spacing.
    result += battle::SignedNumberText(outcome.survivors);
    result += " clans surviving the battle";
    view_.SetText(Control::TxtResult, result);
    view_.SetResultColor(view_.ForeColor(winner));
    // A completed battle starts the rotation again at the first message.
    EntryErrorCount = 0;
}

void CalculatorForm::cmdAttReq_Click() {
    // There is no IsComplete check here, so the search gets whatever the fields read as, zeros
    // included. The answer replaces the attackers typed by the player, and since SetText raises no
    // leave handler, HoldToLimit does not run on it.
    view_.SetText(Control::txtAttClans, battle::PlainNumberText(battle::FindRequiredAttackers(ReadRecord())));
}

void CalculatorForm::cmdExit_Click() {
    view_.End();
}

void CalculatorForm::Exit_Click() {
    cmdExit_Click();
}

} // namespace form
