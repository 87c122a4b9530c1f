// SPDX-License-Identifier: MIT
#include "form/calculator_form.h"
#include "support/memory_view.h"
#include "support/written_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using form::CalculatorForm;
using form::Control;
using testing_support::MemoryView;

// Texts that pasting can put into any field, past the typed-length filter.
const std::vector<std::string>& PastedTexts() {
    static const std::vector<std::string> texts = {
        "-999999999",
        "-0.5",
        "0.0000000000000000000000000000001",
        "99999999999999999999999999",
        std::string(400, '9'),
        "-" + std::string(400, '9'),
        "1." + std::string(5000, '9'),
        "9007199254740993",
        "1e308",
        "inf",
        "nan",
        "\xF0\x9F\x9A\x80 12",
        std::string(100000, ' ') + "5",
    };
    return texts;
}

constexpr std::array kNumericFields = {Control::txtMaxDps, Control::txtDefClans, Control::txtAttClans,
                                       Control::cboDefRatio, Control::cboAttRatio};

void ExpectSoundWrites(const MemoryView& view, const std::string& pasted) {
    for (const MemoryView::Write& write : view.writes) {
        EXPECT_TRUE(testing_support::IsSoundWrite(write.control, write.text))
            << "wrote \"" << write.text.substr(0, 80) << "\" after pasting \"" << pasted.substr(0, 40) << "\"";
    }
}

// Commands that run with no leave in between: what a handler sequence can do past the window's ordering.
void RunEveryCommand(CalculatorForm& form) {
    form.cmdAttReq_Click();
    form.cmdResult_Click();
    form.cmdAttReq_Click();
    form.cmdResult_Click();
}

void LeaveEveryField(CalculatorForm& form) {
    form.txtMaxDps_LostFocus();
    form.txtDefClans_LostFocus();
    form.txtAttClans_LostFocus();
    form.cboDefRatio_LostFocus();
    form.cboAttRatio_LostFocus();
}

// Whatever is pasted into one field or all of them, every command ends and writes only plain numbers.
TEST(HostileInputTest, PastedTextsNeverBreakACommand) {
    for (const std::string& pasted : PastedTexts()) {
        for (const Control field : kNumericFields) {
            MemoryView view;
            CalculatorForm form(view);
            form.Form_Load();
            view.texts[Control::txtDefClans] = "54";
            view.texts[Control::txtAttClans] = "66";
            view.texts[field] = pasted;
            RunEveryCommand(form);
            LeaveEveryField(form);
            RunEveryCommand(form);
            ExpectSoundWrites(view, pasted);
        }
        MemoryView view;
        CalculatorForm form(view);
        for (const Control field : kNumericFields) {
            view.texts[field] = pasted;
        }
        RunEveryCommand(form);
        LeaveEveryField(form);
        RunEveryCommand(form);
        ExpectSoundWrites(view, pasted);
    }
}

// The required attackers are written past the clans bound on purpose, and the simulation takes them as they
// stand until the field is left.
TEST(HostileInputTest, RequiredAttackersAboveTheBoundStillWinWithOne) {
    MemoryView view;
    CalculatorForm form(view);
    view.texts[Control::txtMaxDps] = "366";
    view.texts[Control::txtDefClans] = "100000";
    view.texts[Control::cboDefRatio] = "99";
    form.cmdAttReq_Click();
    form.cmdResult_Click();
    EXPECT_EQ(view.texts[Control::TxtResult], "ATTACKING: Attacking Race win with  1 clans surviving the battle");
}

} // namespace
