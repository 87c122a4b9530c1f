// SPDX-License-Identifier: MIT
#include "battle/number_text.h"
#include "form/calculator_form.h"

#include <exception>

namespace form {
namespace {

constexpr std::string_view kBackgroundFile = "MRB_Bck1.bmp";
constexpr std::string_view kBackgroundErrorText =
    "File not found : MRB_Bck1.bmp\nThe background file must be in same path as MRB!\n";
constexpr std::string_view kBackgroundErrorTitle = "**Deferred Error **";

} // namespace

// Any failure on the way to the picture counts as "could not load": the toggle never stops the program.
bool CalculatorForm::LoadBackgroundFile() {
    try {
        return view_.LoadPicture(view_.ProgramDirectory() / kBackgroundFile);
    } catch (const std::exception&) {
        return false;
    }
}

// Switching the background on always loads the file beside the program; the built-in picture is only shown
// until the first toggle.
void CalculatorForm::Background_Toggle_Click() {
    const bool switchingOn = battle::ReadNumber(view_.Tag()) == 0.0;
    view_.SetTag(switchingOn ? "1" : "0");
    if (!switchingOn) {
        view_.ClearPicture();
        return;
    }
    if (!LoadBackgroundFile()) {
        view_.MsgBox(kBackgroundErrorText, kInfoBoxStyle, kBackgroundErrorTitle);
        view_.ClearPicture(); // the flag stays on
    }
}

} // namespace form
