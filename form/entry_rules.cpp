// SPDX-License-Identifier: MIT
#include "battle/field_limits.h"
#include "battle/number_text.h"
#include "battle/races.h"
#include "form/calculator_form.h"

namespace form {
namespace {

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

// Whether the text holds fewer than `limit` characters; counting stops at the limit, so a huge pasted
// text costs no more than a short one.
bool IsShorterThan(std::string_view text, int limit) {
    int characters = 0;
    for (const char c : text) {
        if (!IsUtf8Continuation(c) && ++characters >= limit) {
            return false;
        }
    }
    return characters < limit;
}

} // namespace

// Only digits pass, and only while the field is shorter than its limit. The whole current text counts,
// whatever is selected, and Backspace is swallowed like any other non-digit.
void CalculatorForm::CheckEntry(int Size, std::string_view Txt, char32_t& KeyAscii) {
    const bool isDigit = KeyAscii >= U'0' && KeyAscii <= U'9';
    if (!(isDigit && IsShorterThan(Txt, Size))) {
        KeyAscii = 0;
    }
}

void CalculatorForm::CheckFieldEntry(Control control, const battle::FieldLimit& limit, char32_t& KeyAscii) const {
    CheckEntry(limit.longestTypedText, view_.Text(control), KeyAscii);
}

void CalculatorForm::txtMaxDps_KeyPress(char32_t& KeyAscii) {
    CheckFieldEntry(Control::txtMaxDps, battle::kPostsLimit, KeyAscii);
}
void CalculatorForm::txtDefClans_KeyPress(char32_t& KeyAscii) {
    CheckFieldEntry(Control::txtDefClans, battle::kClansLimit, KeyAscii);
}
void CalculatorForm::txtAttClans_KeyPress(char32_t& KeyAscii) {
    CheckFieldEntry(Control::txtAttClans, battle::kClansLimit, KeyAscii);
}
void CalculatorForm::cboDefRatio_KeyPress(char32_t& KeyAscii) {
    CheckFieldEntry(Control::cboDefRatio, battle::kRatioLimit, KeyAscii);
}
void CalculatorForm::cboAttRatio_KeyPress(char32_t& KeyAscii) {
    CheckFieldEntry(Control::cboAttRatio, battle::kRatioLimit, KeyAscii);
}

void CalculatorForm::HoldToLimit(Control control, const battle::FieldLimit& limit) {
    if (battle::IsOutOfBound(limit, battle::ReadNumber(view_.Text(control)))) {
        view_.SetText(control, limit.text);
    }
}

void CalculatorForm::txtMaxDps_LostFocus() {
    HoldToLimit(Control::txtMaxDps, battle::kPostsLimit);
}
void CalculatorForm::txtAttClans_LostFocus() {
    HoldToLimit(Control::txtAttClans, battle::kClansLimit);
}
void CalculatorForm::cboDefRatio_LostFocus() {
    HoldToLimit(Control::cboDefRatio, battle::kRatioLimit);
}
void CalculatorForm::cboAttRatio_LostFocus() {
    HoldToLimit(Control::cboAttRatio, battle::kRatioLimit);
}

// The posts follow the defending clans every time the field is left, replacing what the player typed;
// the player may lower them afterwards.
void CalculatorForm::txtDefClans_LostFocus() {
    if (view_.Text(Control::txtDefClans).empty()) {
        view_.SetText(Control::txtDefClans, "0");
    }
    HoldToLimit(Control::txtDefClans, battle::kClansLimit);
    const double clans = battle::ReadNumber(view_.Text(Control::txtDefClans));
    view_.SetText(Control::txtMaxDps, battle::PlainNumberText(battle::PostCeiling(clans)));
}

void CalculatorForm::cboRaceDef_Click() {
    const int ratio = battle::RaceRatioDefaults(battle::Side::Defence, view_.Text(Control::cboRaceDef));
    view_.SetText(Control::cboDefRatio, battle::PlainNumberText(ratio));
}

void CalculatorForm::cboRaceAtt_Click() {
    const int ratio = battle::RaceRatioDefaults(battle::Side::Attack, view_.Text(Control::cboRaceAtt));
    view_.SetText(Control::cboAttRatio, battle::PlainNumberText(ratio));
}

} // namespace form
