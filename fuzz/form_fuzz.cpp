// SPDX-License-Identifier: MIT
#include "battle/field_limits.h"
#include "battle/number_text.h"
#include "battle/outcome.h"
#include "battle/races.h"
#include "battle/rounding.h"
#include "form/calculator_form.h"
#include "support/memory_view.h"
#include "support/written_text.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <string>

namespace {

using form::CalculatorForm;
using form::Control;

constexpr std::array kControls = {Control::txtMaxDps,   Control::txtDefClans, Control::txtAttClans,
                                  Control::cboDefRatio, Control::cboAttRatio, Control::cboRaceDef,
                                  Control::cboRaceAtt,  Control::TxtResult};

constexpr std::array<const char*, 3> kMessages = {
    "Complete all entries to get a result!",
    "Entries still incorrect, no result possible!",
    "Getting into a bit of a rut here or what ;-)",
};

// What each handler must leave in the window, worked out afresh from the texts it found there.
class Expectation {
public:
    using Texts = std::map<Control, std::string>;

    explicit Expectation(const Texts& found) : texts(found) {}

    void Load() {
        texts[Control::txtDefClans] = texts[Control::txtMaxDps] = texts[Control::txtAttClans] = "0";
        texts[Control::cboDefRatio] = texts[Control::cboAttRatio] = "1";
    }
    void Result(int& messageCount) {
        const battle::BattleRecord record = Record();
        for (const battle::BattleIndex checked :
             {battle::kDefClans, battle::kAttClans, battle::kDefRatio, battle::kAttRatio}) {
            if (battle::Int(record[checked]) <= 0) {
                texts[Control::TxtResult] = kMessages[static_cast<std::size_t>(messageCount)];
                messageCount = (messageCount + 1) % 3;
                return;
            }
        }
        const battle::Outcome outcome = battle::Simulate(record);
        texts[Control::TxtResult] = (outcome.defenderHolds ? "DEFENDING: " + texts[Control::cboRaceDef]
                                                           : "ATTACKING: " + texts[Control::cboRaceAtt]) +
                                    " win with " + battle::SignedNumberText(outcome.survivors) +
                                    " clans surviving the battle";
        messageCount = 0;
    }
    void Required() { texts[Control::txtAttClans] = battle::PlainNumberText(battle::FindRequiredAttackers(Record())); }
    void Hold(Control field, const battle::FieldLimit& limit) {
        if (battle::IsOutOfBound(limit, battle::ReadNumber(texts[field]))) {
            texts[field] = limit.text;
        }
    }
    void LeaveDefClans() {
        if (texts[Control::txtDefClans].empty()) {
            texts[Control::txtDefClans] = "0";
        }
        Hold(Control::txtDefClans, battle::kClansLimit);
        const double clans = battle::ReadNumber(texts[Control::txtDefClans]);
        texts[Control::txtMaxDps] = clans <= 0 ? "0" : battle::PlainNumberText(battle::PostCeiling(clans));
    }
    void Race(Control race, Control ratio, battle::Side side) {
        texts[ratio] = std::to_string(battle::RaceRatioDefaults(side, texts[race]));
    }

    Texts texts;

private:
    battle::BattleRecord Record() {
        return {battle::ReadNumber(texts[Control::txtMaxDps]), battle::ReadNumber(texts[Control::txtDefClans]),
                battle::ReadNumber(texts[Control::txtAttClans]), battle::ReadNumber(texts[Control::cboDefRatio]),
                battle::ReadNumber(texts[Control::cboAttRatio])};
    }
};

struct Command {
    void (CalculatorForm::*handler)();
    void (*expect)(Expectation&, int& messageCount);
};

const std::array<Command, 16> kCommands = {{
    {&CalculatorForm::Form_Load, [](Expectation& e, int&) { e.Load(); }},
    {&CalculatorForm::cmdResult_Click, [](Expectation& e, int& count) { e.Result(count); }},
    {&CalculatorForm::cmdAttReq_Click, [](Expectation& e, int&) { e.Required(); }},
    {&CalculatorForm::cmdExit_Click, [](Expectation&, int&) {}},
    {&CalculatorForm::Exit_Click, [](Expectation&, int&) {}},
    {&CalculatorForm::txtMaxDps_LostFocus,
     [](Expectation& e, int&) { e.Hold(Control::txtMaxDps, battle::kPostsLimit); }},
    {&CalculatorForm::txtDefClans_LostFocus, [](Expectation& e, int&) { e.LeaveDefClans(); }},
    {&CalculatorForm::txtAttClans_LostFocus,
     [](Expectation& e, int&) { e.Hold(Control::txtAttClans, battle::kClansLimit); }},
    {&CalculatorForm::cboDefRatio_LostFocus,
     [](Expectation& e, int&) { e.Hold(Control::cboDefRatio, battle::kRatioLimit); }},
    {&CalculatorForm::cboAttRatio_LostFocus,
     [](Expectation& e, int&) { e.Hold(Control::cboAttRatio, battle::kRatioLimit); }},
    {&CalculatorForm::cboRaceDef_Click,
     [](Expectation& e, int&) { e.Race(Control::cboRaceDef, Control::cboDefRatio, battle::Side::Defence); }},
    {&CalculatorForm::cboRaceAtt_Click,
     [](Expectation& e, int&) { e.Race(Control::cboRaceAtt, Control::cboAttRatio, battle::Side::Attack); }},
    {&CalculatorForm::Howto_Click, [](Expectation&, int&) {}},
    {&CalculatorForm::About_Click, [](Expectation&, int&) {}},
    {&CalculatorForm::Background_Toggle_Click, [](Expectation&, int&) {}},
    {&CalculatorForm::Background_Toggle_Click, [](Expectation&, int&) {}},
}};

using KeyHandler = void (CalculatorForm::*)(char32_t&);
constexpr std::array<KeyHandler, 5> kKeyHandlers = {
    &CalculatorForm::txtMaxDps_KeyPress, &CalculatorForm::txtDefClans_KeyPress, &CalculatorForm::txtAttClans_KeyPress,
    &CalculatorForm::cboDefRatio_KeyPress, &CalculatorForm::cboAttRatio_KeyPress};

// A pasted run of one digit, up to far past the largest double, with an optional sign and fraction: the
// magnitudes that random text rarely reaches.
std::string LongNumber(FuzzedDataProvider& input) {
    std::string text = input.ConsumeBool() ? "-" : "";
    text.append(input.ConsumeIntegralInRange<std::size_t>(0, 400),
                static_cast<char>('0' + input.ConsumeIntegralInRange(0, 9)));
    if (input.ConsumeBool()) {
        text += '.';
        text.append(input.ConsumeIntegralInRange<std::size_t>(0, 400),
                    static_cast<char>('0' + input.ConsumeIntegralInRange(0, 9)));
    }
    return text;
}

void Check(bool promise) {
    if (!promise) {
        std::abort();
    }
}

// Every command reads all five fields, whose texts may be as long as the input: without a bound on the steps,
// the work per input would grow with the square of its length.
constexpr int kMostSteps = 64;

} // namespace

// Plays arbitrary sequences of pastes, typed keys, leaves and commands against the form, in any order and
// with any text. After every step only sound values were written, and each handler left exactly what its rule
// computes from the texts it read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    testing_support::MemoryView view;
    view.pictureLoader = [&input](const std::filesystem::path&) { return input.ConsumeBool(); };
    CalculatorForm form(view);
    int messageCount = 0;
    for (int step = 0; step < kMostSteps && input.remaining_bytes() > 0; ++step) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            view.texts[input.PickValueInArray(kControls)] = input.ConsumeRandomLengthString();
            break;
        case 1:
            view.texts[input.PickValueInArray(kControls)] = LongNumber(input);
            break;
        case 2: {
            const char32_t typed = input.ConsumeIntegral<char32_t>();
            char32_t key = typed;
            (form.*input.PickValueInArray(kKeyHandlers))(key);
            Check(key == 0 || (key == typed && key >= U'0' && key <= U'9'));
            break;
        }
        default: {
            const Command& command = input.PickValueInArray(kCommands);
            Expectation expected(view.texts);
            (form.*command.handler)();
            command.expect(expected, messageCount);
            Check(view.texts == expected.texts);
            break;
        }
        }
        for (const testing_support::MemoryView::Write& write : view.writes) {
            Check(testing_support::IsSoundWrite(write.control, write.text));
        }
        view.writes.clear();
    }
    return 0;
}
