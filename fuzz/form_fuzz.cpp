#include "form/calculator_form.h"
#include "support/memory_view.h"
#include "support/written_text.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

using form::CalculatorForm;
using form::Control;

constexpr std::array kControls = {Control::txtMaxDps,   Control::txtDefClans, Control::txtAttClans,
                                  Control::cboDefRatio, Control::cboAttRatio, Control::cboRaceDef,
                                  Control::cboRaceAtt,  Control::TxtResult};

using Handler = void (CalculatorForm::*)();
constexpr std::array<Handler, 16> kHandlers = {
    &CalculatorForm::Form_Load,
    &CalculatorForm::cmdResult_Click,
    &CalculatorForm::cmdAttReq_Click,
    &CalculatorForm::cmdExit_Click,
    &CalculatorForm::Exit_Click,
    &CalculatorForm::txtMaxDps_LostFocus,
    &CalculatorForm::txtDefClans_LostFocus,
    &CalculatorForm::txtAttClans_LostFocus,
    &CalculatorForm::cboDefRatio_LostFocus,
    &CalculatorForm::cboAttRatio_LostFocus,
    &CalculatorForm::cboRaceDef_Click,
    &CalculatorForm::cboRaceAtt_Click,
    &CalculatorForm::Howto_Click,
    &CalculatorForm::About_Click,
    &CalculatorForm::Background_Toggle_Click,
    &CalculatorForm::Background_Toggle_Click,
};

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

} // namespace

// Plays arbitrary sequences of pastes, typed keys, leaves and commands against the form, in any order and
// with any text, and checks after every step that only sound values were written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    testing_support::MemoryView view;
    view.pictureLoader = [&input](const std::filesystem::path&) { return input.ConsumeBool(); };
    CalculatorForm form(view);
    while (input.remaining_bytes() > 0) {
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
        default:
            (form.*input.PickValueInArray(kHandlers))();
            break;
        }
        for (const testing_support::MemoryView::Write& write : view.writes) {
            Check(testing_support::IsSoundWrite(write.control, write.text));
        }
        view.writes.clear();
    }
    return 0;
}
