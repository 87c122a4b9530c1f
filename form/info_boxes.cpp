// SPDX-License-Identifier: MIT
#include "form/calculator_form.h"
#include "form/info_texts.h"

#include <algorithm>

namespace form {

void CalculatorForm::ShowInfoBox(const InfoLineTable& lines, int lastIndex, int style, std::string_view title) {
    // Every line is preceded by a line feed, so the box opens with an empty line and ends on the last one.
    std::string text;
    for (std::size_t index = 0; index <= static_cast<std::size_t>(lastIndex); ++index) {
        text += '\n';
        text += lines[index];
    }
    view_.MsgBox(text, style, title);
}

void CalculatorForm::Howto_Click() {
    std::copy(kHowtoLines.begin(), kHowtoLines.end(), InfoLines.begin());
    ShowInfoBox(InfoLines, kInfoLastIndex, kInfoBoxStyle, kHowtoTitle);
}

void CalculatorForm::About_Click() {
    std::copy(kAboutLines.begin(), kAboutLines.end(), InfoLines.begin());
    ShowInfoBox(InfoLines, kInfoLastIndex, kInfoBoxStyle, kAboutTitle);
}

} // namespace form
