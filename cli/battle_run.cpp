// SPDX-License-Identifier: MIT
#include "cli/battle_run.h"

#include "battle/battle_record.h"
#include "battle/number_text.h"
#include "battle/outcome.h"
#include "form/calculator_form.h"
#include "form/form_view.h"

#include <array>
#include <optional>

namespace cli {
namespace {

using form::Control;

// The sides' colours, as the window gives its race boxes: the result line takes the winner's.
constexpr form::Colour kDefenceColour{255, 0, 0};
constexpr form::Colour kAttackColour{255, 255, 0};
constexpr form::Colour kResultColour{0, 255, 0};

std::size_t IndexOf(Control control) {
    return static_cast<std::size_t>(control);
}

// The window's controls, kept in memory. A battle has no picture, no message box and nothing to end.
class SheetView : public form::FormView {
public:
    SheetView() {
        texts_[IndexOf(Control::cboRaceDef)] = "Defending Race";
        texts_[IndexOf(Control::cboRaceAtt)] = "Attacking Race";
    }

    std::string Text(Control control) const override { return texts_[IndexOf(control)]; }
    void SetText(Control control, std::string_view text) override { texts_[IndexOf(control)] = text; }
    form::Colour ForeColor(Control control) const override {
        return control == Control::cboRaceDef ? kDefenceColour : kAttackColour;
    }
    void SetResultColor(form::Colour colour) override { resultColour_ = colour; }
    std::string Tag() const override { return tag_; }
    void SetTag(std::string_view tag) override { tag_ = tag; }
    int MsgBox(std::string_view, int, std::string_view) override { return 1; }
    void ClearPicture() override {}
    bool LoadPicture(const std::filesystem::path&) override { return false; }
    std::filesystem::path ProgramDirectory() const override { return {}; }
    void End() override {}

    const std::string& Shown(Control control) const { return texts_[IndexOf(control)]; }
    form::Colour ResultColour() const { return resultColour_; }

private:
    std::array<std::string, form::kControlCount> texts_;
    std::string tag_;
    form::Colour resultColour_ = kResultColour;
};

// Each field with the control it is typed into, in the order a player fills them in: a race before its ratio,
// which choosing the race overwrites, and the defending clans before the posts, which leaving the clans sets.
struct FieldEntry {
    Column column;
    Control control;
    void (form::CalculatorForm::*handler)();   // the race box's choice, or the field's leave
    std::optional<battle::BattleIndex> number; // where a number field stands in the battle's record
};
constexpr std::array<FieldEntry, kColumnCount> kEntryOrder = {{
    {kDefRace, Control::cboRaceDef, &form::CalculatorForm::cboRaceDef_Click, std::nullopt},
    {kAttRace, Control::cboRaceAtt, &form::CalculatorForm::cboRaceAtt_Click, std::nullopt},
    {kDefRatio, Control::cboDefRatio, &form::CalculatorForm::cboDefRatio_LostFocus, battle::kDefRatio},
    {kAttRatio, Control::cboAttRatio, &form::CalculatorForm::cboAttRatio_LostFocus, battle::kAttRatio},
    {kDefClans, Control::txtDefClans, &form::CalculatorForm::txtDefClans_LostFocus, battle::kDefClans},
    {kPosts, Control::txtMaxDps, &form::CalculatorForm::txtMaxDps_LostFocus, battle::kPosts},
    {kAttClans, Control::txtAttClans, &form::CalculatorForm::txtAttClans_LostFocus, battle::kAttClans},
}};

} // namespace

void RunBattle(const BattleFields& given, BattleAnswer& answer) {
    SheetView view;
    form::CalculatorForm calculator(view);
    calculator.Form_Load();
    for (const FieldEntry& entry : kEntryOrder) {
        const std::string& text = given[entry.column];
        // The defending clans are left even when not given, as their start value: the posts follow them.
        if (!text.empty() || entry.column == kDefClans) {
            if (!text.empty()) {
                view.SetText(entry.control, text);
            }
            (calculator.*entry.handler)();
        }
    }

    // The fields as the commands will read them.
    battle::BattleRecord record{};
    for (const FieldEntry& entry : kEntryOrder) {
        if (entry.number) {
            record[*entry.number] = battle::ReadNumber(view.Shown(entry.control));
            answer.fields[entry.column] = battle::PlainNumberText(record[*entry.number]);
        } else {
            answer.fields[entry.column] = given[entry.column];
        }
    }

    calculator.cmdResult_Click();
    answer.result = view.Shown(Control::TxtResult);
    // Only a battle fought colours the result line, in the winner's colour.
    if (view.ResultColour() == kResultColour) {
        answer.winner = Winner::None;
        answer.survivors.clear();
    } else {
        answer.winner = view.ResultColour() == kDefenceColour ? Winner::Defender : Winner::Attacker;
        answer.survivors = battle::PlainNumberText(battle::Simulate(record).survivors);
    }

    calculator.cmdAttReq_Click();
    answer.attackersNeeded = view.Shown(Control::txtAttClans);
}

} // namespace cli
