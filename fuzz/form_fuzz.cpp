// SPDX-License-Identifier: MIT
#include "form/calculator_form.h"
#include "fuzz_texts.h"
#include "rule_model.h"
#include "support/memory_view.h"
#include "support/reference_number.h"
#include "support/written_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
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

// What each handler must leave in the window, worked out afresh by the rule model from the texts it found there:
// exact texts, and for the numbers the program writes, the values they must read as.
class Expectation {
public:
    using Texts = std::map<Control, std::string>;
    using Test = std::function<bool(std::string_view)>;

    explicit Expectation(const Texts& found) : texts_(found) {}

    bool Holds(const Texts& shown) const {
        for (const auto& [control, text] : shown) {
            const auto test = tests_.find(control);
            if (test != tests_.end() ? !test->second(text) : text != texts_.at(control)) {
                return false;
            }
        }
        return true;
    }

    void Load() {
        texts_[Control::txtDefClans] = texts_[Control::txtMaxDps] = texts_[Control::txtAttClans] = "0";
        texts_[Control::cboDefRatio] = texts_[Control::cboAttRatio] = "1";
    }
    void Result(int& messageCount) {
        const rule_model::Battle battle = Battle();
        if (!rule_model::Complete(battle)) {
            texts_[Control::TxtResult] = kMessages[static_cast<std::size_t>(messageCount)];
            messageCount = (messageCount + 1) % 3;
            return;
        }
        const rule_model::Outcome outcome = rule_model::Fight(battle);
        const std::string winner = outcome.defenderHolds ? "DEFENDING: " + texts_[Control::cboRaceDef]
                                                         : "ATTACKING: " + texts_[Control::cboRaceAtt];
        tests_[Control::TxtResult] = [winner, survivors = outcome.survivors](std::string_view line) {
            const std::string_view middle = " win with ";
            const std::string_view tail = " clans surviving the battle";
            if (!line.starts_with(winner) || !line.substr(winner.size()).starts_with(middle) || !line.ends_with(tail) ||
                line.size() < winner.size() + middle.size() + tail.size()) {
                return false;
            }
            const std::string_view count =
                line.substr(winner.size() + middle.size(), line.size() - winner.size() - middle.size() - tail.size());
            return count.size() > 1 && count[0] == (survivors < 0 ? '-' : ' ') && fuzz_texts::ReadsAs(count, survivors);
        };
        messageCount = 0;
    }
    // The fewest attackers that win: the number written wins, and one fewer does not, unless the search started
    // at it. Past fifteen digits the written number is rounded, and only its form is checked.
    void Required() {
        tests_[Control::txtAttClans] = [battle = Battle()](std::string_view text) {
            const std::string number(text);
            const double attackers = std::strtod(number.c_str(), nullptr);
            if (!testing_support::IsPlainCount(text) && attackers < 1e15) {
                return false;
            }
            return attackers >= 1e15 ||
                   (rule_model::AttackersWin(battle, attackers) &&
                    (attackers == rule_model::SearchStart(battle) || !rule_model::AttackersWin(battle, attackers - 1)));
        };
    }
    void Hold(Control field, rule_model::Field kind) {
        if (const std::optional<std::string> bound = rule_model::BoundText(kind, texts_[field])) {
            texts_[field] = *bound;
        }
    }
    void LeaveDefClans() {
        if (texts_[Control::txtDefClans].empty()) {
            texts_[Control::txtDefClans] = "0";
        }
        Hold(Control::txtDefClans, rule_model::Field::Clans);
        const double clans = testing_support::ReferenceNumber(texts_[Control::txtDefClans]);
        tests_[Control::txtMaxDps] = [posts = rule_model::PostCeiling(clans)](std::string_view text) {
            return fuzz_texts::ReadsAs(text, posts);
        };
    }
    void Race(Control race, Control ratio, bool defence) {
        texts_[ratio] = std::to_string(rule_model::RaceRatio(defence, texts_[race]));
    }

private:
    rule_model::Battle Battle() {
        return rule_model::ReadBattle(texts_[Control::txtMaxDps], texts_[Control::txtDefClans],
                                      texts_[Control::txtAttClans], texts_[Control::cboDefRatio],
                                      texts_[Control::cboAttRatio]);
    }

    Texts texts_;
    std::map<Control, Test> tests_;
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
     [](Expectation& e, int&) { e.Hold(Control::txtMaxDps, rule_model::Field::Posts); }},
    {&CalculatorForm::txtDefClans_LostFocus, [](Expectation& e, int&) { e.LeaveDefClans(); }},
    {&CalculatorForm::txtAttClans_LostFocus,
     [](Expectation& e, int&) { e.Hold(Control::txtAttClans, rule_model::Field::Clans); }},
    {&CalculatorForm::cboDefRatio_LostFocus,
     [](Expectation& e, int&) { e.Hold(Control::cboDefRatio, rule_model::Field::Ratio); }},
    {&CalculatorForm::cboAttRatio_LostFocus,
     [](Expectation& e, int&) { e.Hold(Control::cboAttRatio, rule_model::Field::Ratio); }},
    {&CalculatorForm::cboRaceDef_Click,
     [](Expectation& e, int&) { e.Race(Control::cboRaceDef, Control::cboDefRatio, true); }},
    {&CalculatorForm::cboRaceAtt_Click,
     [](Expectation& e, int&) { e.Race(Control::cboRaceAtt, Control::cboAttRatio, false); }},
    {&CalculatorForm::Howto_Click, [](Expectation&, int&) {}},
    {&CalculatorForm::About_Click, [](Expectation&, int&) {}},
    {&CalculatorForm::Background_Toggle_Click, [](Expectation&, int&) {}},
    {&CalculatorForm::Background_Toggle_Click, [](Expectation&, int&) {}},
}};

struct KeyRule {
    void (CalculatorForm::*handler)(char32_t&);
    Control field;
    rule_model::Field kind;
};
constexpr std::array<KeyRule, 5> kKeyRules = {{
    {&CalculatorForm::txtMaxDps_KeyPress, Control::txtMaxDps, rule_model::Field::Posts},
    {&CalculatorForm::txtDefClans_KeyPress, Control::txtDefClans, rule_model::Field::Clans},
    {&CalculatorForm::txtAttClans_KeyPress, Control::txtAttClans, rule_model::Field::Clans},
    {&CalculatorForm::cboDefRatio_KeyPress, Control::cboDefRatio, rule_model::Field::Ratio},
    {&CalculatorForm::cboAttRatio_KeyPress, Control::cboAttRatio, rule_model::Field::Ratio},
}};

// A count next to a step of the posts ceiling, which rises by one post at 50 + k * k clans.
std::string CountNearCeilingStep(FuzzedDataProvider& input) {
    const auto k = input.ConsumeIntegralInRange<long>(0, 317);
    return std::to_string(50 + k * k + input.ConsumeIntegralInRange(-1, 1));
}

// A short paste of digits mixed with characters of two, three and four bytes, which the typing limits count as
// one character each.
std::string WideCharacters(FuzzedDataProvider& input) {
    constexpr std::array<std::string_view, 4> kPieces = {"7", "\u00e9", "\u20ac", "\U0001F600"};
    std::string text;
    for (auto pieces = input.ConsumeIntegralInRange(0, 6); pieces > 0; --pieces) {
        text += input.PickValueInArray(kPieces);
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
// with any text. After every step only sound values were written, and each handler left what the rule model,
// written apart from the code under test, computes from the texts it read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    testing_support::MemoryView view;
    view.pictureLoader = [&input](const std::filesystem::path&) { return input.ConsumeBool(); };
    CalculatorForm form(view);
    int messageCount = 0;
    for (int step = 0; step < kMostSteps && input.remaining_bytes() > 0; ++step) {
        switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0:
            view.texts[input.PickValueInArray(kControls)] = input.ConsumeRandomLengthString();
            break;
        case 1:
            view.texts[input.PickValueInArray(kControls)] = fuzz_texts::LongNumber(input);
            break;
        case 2: {
            // Typed characters are mostly digits, so that fields fill up to their typing limits.
            const char32_t typed = input.ConsumeBool() ? U'0' + input.ConsumeIntegralInRange<char32_t>(0, 9)
                                                       : input.ConsumeIntegral<char32_t>();
            const KeyRule& rule = input.PickValueInArray(kKeyRules);
            char32_t key = typed;
            (form.*rule.handler)(key);
            const bool passes = rule_model::KeyPasses(rule.kind, view.texts[rule.field], typed);
            Check(key == (passes ? typed : 0));
            if (passes) {
                view.texts[rule.field] += static_cast<char>(typed); // as the field takes it
            }
            break;
        }
        case 3: // the same text in two fields, as in a battle of equals
            view.texts[input.PickValueInArray(kControls)] = view.texts[input.PickValueInArray(kControls)];
            break;
        case 4: // a race chosen from its box's list
            view.texts[input.ConsumeBool() ? Control::cboRaceDef : Control::cboRaceAtt] =
                input.PickValueInArray(rule_model::kRaces);
            break;
        case 5:
            view.texts[input.ConsumeBool() ? Control::txtDefClans : Control::txtAttClans] = CountNearCeilingStep(input);
            break;
        case 6:
            view.texts[input.PickValueInArray(kKeyRules).field] = WideCharacters(input);
            break;
        default: {
            const Command& command = input.PickValueInArray(kCommands);
            Expectation expected(view.texts);
            (form.*command.handler)();
            command.expect(expected, messageCount);
            Check(expected.Holds(view.texts));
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
