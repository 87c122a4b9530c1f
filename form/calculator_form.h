// SPDX-License-Identifier: MIT
#pragma once

#include "battle/battle_record.h"
#include "battle/field_limits.h"
#include "form/form_view.h"

#include <array>
#include <string>
#include <string_view>

namespace form {

// The logic of the calculator's window: one handler per user action, each acting only through the view.
// Handler names follow the control and the event they answer.
class CalculatorForm {
public:
    explicit CalculatorForm(FormView& view) : view_(view) {}

    void Form_Load();

    void cmdResult_Click();
    void cmdAttReq_Click();
    void cmdExit_Click();
    void Exit_Click();

    // Called with the code of each typed character before it enters the field; a code left at 0 drops it.
    void txtMaxDps_KeyPress(char32_t& KeyAscii);
    void txtDefClans_KeyPress(char32_t& KeyAscii);
    void txtAttClans_KeyPress(char32_t& KeyAscii);
    void cboDefRatio_KeyPress(char32_t& KeyAscii);
    void cboAttRatio_KeyPress(char32_t& KeyAscii);

    void txtMaxDps_LostFocus();
    void txtDefClans_LostFocus();
    void txtAttClans_LostFocus();
    void cboDefRatio_LostFocus();
    void cboAttRatio_LostFocus();

    void cboRaceDef_Click();
    void cboRaceAtt_Click();

    void Howto_Click();
    void About_Click();

    void Background_Toggle_Click();

private:
    using InfoLineTable = std::array<std::string, 26>;

    battle::BattleRecord ReadRecord() const;
    static void CheckEntry(int Size, std::string_view Txt, char32_t& KeyAscii);
    void CheckFieldEntry(Control control, const battle::FieldLimit& limit, char32_t& KeyAscii) const;
    void HoldToLimit(Control control, const battle::FieldLimit& limit);
    void ShowInfoBox(const InfoLineTable& lines, int lastIndex, int style, std::string_view title);
    bool LoadBackgroundFile();

    FormView& view_;
    int EntryErrorCount = 0; // picks the next incomplete-entry message: 0, 1 or 2
    InfoLineTable InfoLines;
};

} // namespace form
