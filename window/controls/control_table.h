// SPDX-License-Identifier: MIT
#pragma once

#include "battle/races.h"
#include "form/calculator_form.h"
#include "form/form_view.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace window {

// Describes the whole window as one constant table: a row gives a control's place, texts and tint,
// the member functions of the form to call for it, and the guards it needs. Other code reads the
// rows to measure the fixed texts and to connect the widgets, taking a null handler, an empty
// optional or a clear guard bit to mean that there is nothing to do. EachControlOnce goes through
// the rows while compiling, so a row that breaks the rules stops the build instead of failing in a
// cast or a null call at run time.
enum class Kind { Label, ComboBox, TextBox, ResultBox, Button };
enum class Tint { Defence, Attack, Result, System };

using Command = void (form::CalculatorForm::*)();
using KeyHandler = void (form::CalculatorForm::*)(char32_t&);

// What the window keeps from a control: the wheel, from a closed box the player is not working in; the menu
// shortcuts, from an editor whose own editing keys would take them first; and the pastes, from an editor whose own
// paste would wait for another program's answer.
enum Guard : unsigned { kNoGuard = 0, kGuardWheel = 1, kGuardShortcuts = 2, kGuardPastes = 4 };

// One control of the window, laid out in twips (1/1440 inch) as the design was drawn, with the form's handlers
// for what the player does to it.
struct ControlDesign {
    // Unique in the table: EachControlOnce refuses a second row with the same name.
    std::string_view name;
    Kind kind;
    int left;
    int top;
    int width;
    int height;
    // Unique over all rows, labels included: the 18 rows use 0 to 17 once each. The numbers do not
    // follow the order of the rows; cboDefRatio has 0 though it is the fourth.
    int tabIndex;
    // For a label or a button this is also the text that FixedTextsFit measures against width, so
    // a longer text can make a substitute font come out smaller.
    std::string_view text;
    Tint tint;
    // A span owns nothing, so the list it points to has to outlive the table, as a constant such
    // as battle::kRaces does.
    std::span<const std::string_view> items = {};
    std::string_view toolTip = {};
    std::string_view accessibleName = {};
    // Set for a ComboBox, TextBox or ResultBox and empty for a Label or Button; EachControlOnce
    // holds the rows to both halves of that.
    std::optional<form::Control> control = std::nullopt;  // the name the form logic knows it by, if any
    // EachControlOnce does not look at this field, so a label pointing to the wrong control still
    // compiles.
    std::optional<form::Control> labelFor = std::nullopt; // the field a label names, for screen readers
    Command click = nullptr;                              // a button pressed
    // Read only where click is set: ControlRoutes looks at it inside the button's connection,
    // after the click handler has returned.
    std::optional<form::Control> tells = std::nullopt;    // the field whose new text the click tells screen readers
    Command chosen = nullptr;                             // an entry chosen from a box's list
    // Takes the character by reference: the handler sets it to 0 to refuse it. It is set together
    // with leave or not at all.
    KeyHandler key = nullptr;                             // each character typed, before it is inserted
    Command leave = nullptr;                              // the control left for another one of the window
    // Bits of Guard joined with |: the combo boxes have all three, 1 + 2 + 4 = 7, and the text
    // boxes and the result box have 2 + 4 = 6.
    unsigned guards = kNoGuard;
};

// Twips to pixels at the usual 96 dots per inch, where 15 twips make a pixel.
constexpr int Pixels(int twips) {
    // Adding 7 before the division rounds to the nearest pixel: 1000 twips are 66.7 pixels and
    // give 1007 / 15 = 67, while 870 give 877 / 15 = 58. Integer division cuts toward zero, so
    // this holds for lengths from zero up, not for negative ones.
    return (twips + 7) / 15;
}

// 7507 / 15 is 500 and, for the height, 3757 / 15 is 250. The assertion below ties both to these
// pixel sizes, so a change to the twips or to the rounding in Pixels has to be made there too.
inline constexpr int kClientWidth = Pixels(7500);
inline constexpr int kClientHeight = Pixels(3750);
static_assert(kClientWidth == 500 && kClientHeight == 250);

using form::CalculatorForm;
using form::Control;

// The initializers name their fields in the order ControlDesign declares them, as C++ demands, so
// moving a field in the struct means moving it in the rows. The size is written out: a nineteenth
// row does not compile until it is raised, and a row taken out leaves an empty one at the end,
// which EachControlOnce refuses, by its tab index 0 if cboDefRatio is still there, else by the
// control that is missing.
inline constexpr std::array<ControlDesign, 18> kControls = {{
    {.name = "Label1",
     .kind = Kind::Label,
     .left = 360,
     .top = 105,
     .width = 1995,
     .height = 300,
     .tabIndex = 14,
     .text = "Defending Race",
     .tint = Tint::Defence,
     .labelFor = Control::cboRaceDef},
    {.name = "cboRaceDef",
     .kind = Kind::ComboBox,
     .left = 360,
     .top = 345,
     .width = 2355,
     .height = 405,
     .tabIndex = 12,
     .text = "Defending Race",
     .tint = Tint::Defence,
     .items = battle::kRaces,
     .toolTip = "Defending race",
     .accessibleName = "Defending race",
     .control = Control::cboRaceDef,
     .chosen = &CalculatorForm::cboRaceDef_Click,
     .guards = kGuardWheel | kGuardShortcuts | kGuardPastes},
    {.name = "Label3",
     .kind = Kind::Label,
     .left = 2925,
     .top = 105,
     .width = 750,
     .height = 300,
     .tabIndex = 2,
     .text = "Ratio",
     .tint = Tint::Defence,
     .labelFor = Control::cboDefRatio},
    {.name = "cboDefRatio",
     .kind = Kind::ComboBox,
     .left = 2925,
     .top = 345,
     .width = 870,
     .height = 405,
     .tabIndex = 0,
     .text = "1",
     .tint = Tint::Defence,
     .items = battle::kDefenceRatioSuggestions,
     .toolTip = "Hconfig defense ratio",
     .accessibleName = "Defence ratio",
     .control = Control::cboDefRatio,
     .key = &CalculatorForm::cboDefRatio_KeyPress,
     .leave = &CalculatorForm::cboDefRatio_LostFocus,
     .guards = kGuardWheel | kGuardShortcuts | kGuardPastes},
    {.name = "Label5",
     .kind = Kind::Label,
     .left = 3960,
     .top = 105,
     .width = 1500,
     .height = 300,
     .tabIndex = 6,
     .text = "No. of Clans",
     .tint = Tint::Defence,
     .labelFor = Control::txtDefClans},
    {.name = "txtDefClans",
     .kind = Kind::TextBox,
     .left = 3960,
     .top = 345,
     .width = 1500,
     .height = 405,
     .tabIndex = 4,
     .text = "0",
     .tint = Tint::Defence,
     .toolTip = "No. of defending clans",
     .accessibleName = "Number of defending clans",
     .control = Control::txtDefClans,
     .key = &CalculatorForm::txtDefClans_KeyPress,
     .leave = &CalculatorForm::txtDefClans_LostFocus,
     .guards = kGuardShortcuts | kGuardPastes},
    {.name = "Label7",
     .kind = Kind::Label,
     .left = 5565,
     .top = 105,
     .width = 1005,
     .height = 300,
     .tabIndex = 8,
     .text = "Max DPs",
     .tint = Tint::Defence,
     .labelFor = Control::txtMaxDps},
    {.name = "txtMaxDps",
     .kind = Kind::TextBox,
     .left = 5565,
     .top = 345,
     .width = 1000,
     .height = 405,
     .tabIndex = 9,
     .text = "0",
     .tint = Tint::Defence,
     .toolTip = "Max no. of Defense Posts",
     .accessibleName = "Defence posts",
     .control = Control::txtMaxDps,
     .key = &CalculatorForm::txtMaxDps_KeyPress,
     .leave = &CalculatorForm::txtMaxDps_LostFocus,
     .guards = kGuardShortcuts | kGuardPastes},
    {.name = "Label2",
     .kind = Kind::Label,
     .left = 360,
     .top = 945,
     .width = 1995,
     .height = 300,
     .tabIndex = 13,
     .text = "Attacking Race",
     .tint = Tint::Attack,
     .labelFor = Control::cboRaceAtt},
    {.name = "cboRaceAtt",
     .kind = Kind::ComboBox,
     .left = 360,
     .top = 1200,
     .width = 2355,
     .height = 405,
     .tabIndex = 11,
     .text = "Attacking Race",
     .tint = Tint::Attack,
     .items = battle::kRaces,
     .toolTip = "Attacking race",
     .accessibleName = "Attacking race",
     .control = Control::cboRaceAtt,
     .chosen = &CalculatorForm::cboRaceAtt_Click,
     .guards = kGuardWheel | kGuardShortcuts | kGuardPastes},
    {.name = "Label4",
     .kind = Kind::Label,
     .left = 2925,
     .top = 945,
     .width = 750,
     .height = 300,
     .tabIndex = 3,
     .text = "Ratio",
     .tint = Tint::Attack,
     .labelFor = Control::cboAttRatio},
    {.name = "cboAttRatio",
     .kind = Kind::ComboBox,
     .left = 2925,
     .top = 1200,
     .width = 870,
     .height = 405,
     .tabIndex = 1,
     .text = "1",
     .tint = Tint::Attack,
     .items = battle::kAttackRatioSuggestions,
     .toolTip = "Hconfig attack ratio",
     .accessibleName = "Attack ratio",
     .control = Control::cboAttRatio,
     .key = &CalculatorForm::cboAttRatio_KeyPress,
     .leave = &CalculatorForm::cboAttRatio_LostFocus,
     .guards = kGuardWheel | kGuardShortcuts | kGuardPastes},
    {.name = "Label6",
     .kind = Kind::Label,
     .left = 3960,
     .top = 945,
     .width = 1500,
     .height = 300,
     .tabIndex = 7,
     .text = "No. of Clans",
     .tint = Tint::Attack,
     .labelFor = Control::txtAttClans},
    {.name = "txtAttClans",
     .kind = Kind::TextBox,
     .left = 3960,
     .top = 1185,
     .width = 1500,
     .height = 405,
     .tabIndex = 5,
     .text = "0",
     .tint = Tint::Attack,
     .toolTip = "No. of attacking clans",
     .accessibleName = "Number of attacking clans",
     .control = Control::txtAttClans,
     .key = &CalculatorForm::txtAttClans_KeyPress,
     .leave = &CalculatorForm::txtAttClans_LostFocus,
     .guards = kGuardShortcuts | kGuardPastes},
    {.name = "TxtResult",
     .kind = Kind::ResultBox,
     .left = 360,
     .top = 1800,
     .width = 6720,
     .height = 405,
     .tabIndex = 16,
     .text = "",
     .tint = Tint::Result,
     .toolTip = "Result/Message Display",
     .accessibleName = "Battle result",
     .control = Control::TxtResult,
     .guards = kGuardShortcuts | kGuardPastes},
    {.name = "cmdAttReq",
     .kind = Kind::Button,
     .left = 360,
     .top = 3360,
     .width = 1815,
     .height = 285,
     .tabIndex = 17,
     .text = "Calc Att Clans",
     .tint = Tint::System,
     .toolTip = "Calculates required attacking clans to win",
     .accessibleName = "Calc Att Clans",
     .click = &CalculatorForm::cmdAttReq_Click,
     .tells = Control::txtAttClans},
    {.name = "cmdResult",
     .kind = Kind::Button,
     .left = 2880,
     .top = 3360,
     .width = 2400,
     .height = 285,
     .tabIndex = 15,
     .text = "Run Battle Simulation",
     .tint = Tint::System,
     .toolTip = "Run the battle simulation",
     .accessibleName = "Run Battle Simulation",
     .click = &CalculatorForm::cmdResult_Click,
     .tells = Control::TxtResult},
    {.name = "cmdExit",
     .kind = Kind::Button,
     .left = 6120,
     .top = 3360,
     .width = 1000,
     .height = 285,
     .tabIndex = 10,
     .text = "Exit",
     .tint = Tint::System,
     .toolTip = "Exit MRB immediately!",
     .accessibleName = "Exit",
     .click = &CalculatorForm::cmdExit_Click},
}};

// Every control once: each name, each control the form knows, each tab stop; each handler fits its control's kind.
constexpr bool EachControlOnce() {
    // One counter for each control the form knows, indexed by the enum's value. An index outside
    // the array would be an error in a constant expression and so would stop the build as well.
    std::array<int, form::kControlCount> named{};
    for (std::size_t row = 0; row < kControls.size(); ++row) {
        const ControlDesign& design = kControls[row];
        // Looking only at earlier rows compares each pair once and keeps a row from being compared
        // with itself.
        for (std::size_t other = 0; other < row; ++other) {
            if (kControls[other].name == design.name || kControls[other].tabIndex == design.tabIndex) {
                return false;
            }
        }
        if (design.control.has_value()) {
            // Counted rather than marked, so that a control named by two rows shows up as 2 and a
            // forgotten one as 0.
            ++named[static_cast<std::size_t>(*design.control)];
        }
        // The three kinds that FormWidget can hold, which are also the ones PasteGuard can work
        // with.
        const bool readByTheForm =
            design.kind == Kind::ComboBox || design.kind == Kind::TextBox || design.kind == Kind::ResultBox;
        // The first test is an equality, so it fails both ways: for a text box without a control
        // and for a label with one. The tests on click, chosen and the wheel guard match the casts
        // in ControlRoutes::Connect, where a widget of another kind would give a null pointer. Key
        // and leave go in pairs because Connect passes on both once key is set.
        const bool fitting = design.control.has_value() == readByTheForm &&
                             (design.click == nullptr || design.kind == Kind::Button) &&
                             (design.chosen == nullptr || design.kind == Kind::ComboBox) &&
                             ((design.key == nullptr) == (design.leave == nullptr)) &&
                             (design.key == nullptr || design.control.has_value()) &&
                             ((design.guards & kGuardWheel) == 0 || design.kind == Kind::ComboBox) &&
                             ((design.guards & kGuardPastes) == 0 || readByTheForm);
        if (!fitting) {
            return false;
        }
    }
    // Runs after all the rows are counted, since only then is a zero final.
    for (const int count : named) {
        if (count != 1) {
            return false;
        }
    }
    return true;
}
static_assert(EachControlOnce(), "a control of the window is missing, twice, or has a handler that does not fit it");

} // namespace window
