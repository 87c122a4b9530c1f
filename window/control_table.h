// SPDX-License-Identifier: MIT
#pragma once

#include "battle/races.h"
#include "form/form_view.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace window {

enum class Kind { Label, ComboBox, TextBox, ResultBox, Button };
// System means untinted: ApplyTint returns at once and leaves the widget's palette alone.
enum class Tint { Defence, Attack, Result, System };

// One control of the window, laid out in twips (1/1440 inch) as the design was drawn.
struct ControlDesign {
    // The tests find the widgets by these strings, so a renamed control has to be renamed there
    // too.
    std::string_view name;
    Kind kind;
    // Left, top, width and height are in twips and need Pixels() before they are used as widget
    // geometry.
    int left;
    int top;
    int width;
    int height;
    // Independent of the order of the table: the values 0 to 17 each occur once, and the defence
    // ratio box has 0 although it is the fourth entry.
    int tabIndex;
    std::string_view text;
    Tint tint;
    // A view, not a copy, so the list must live as long as the table. Both race boxes share
    // battle::kRaces; controls without a list leave it empty.
    std::span<const std::string_view> items;
    std::string_view toolTip;
    // Empty for the labels, where Describe falls back on text. NameByLabel can then give the label
    // its field's name, so that "Ratio" is announced as "Defence ratio" or "Attack ratio".
    std::string_view accessibleName;
    std::optional<form::Control> control = std::nullopt; // the name the form logic knows it by, if any
    std::optional<form::Control> labels = std::nullopt;  // the field a label names, for screen readers
};

// Twips to pixels at the usual 96 dots per inch, where 15 twips make a pixel.
constexpr int Pixels(int twips) {
    // Adding 7 before the division rounds to the nearest pixel: 1000 twips are 66.67 pixels, and
    // 1007 / 15 gives 67 where plain division would give 66. This holds for values from zero up; a
    // negative one would be cut towards zero.
    return (twips + 7) / 15;
}

inline constexpr int kClientWidth = Pixels(7500);
inline constexpr int kClientHeight = Pixels(3750);
// The delivered background picture is 500 by 250 pixels, so a change to the design's size that no
// longer matches it stops the build here.
static_assert(kClientWidth == 500 && kClientHeight == 250);

// Each of the seven labels stands directly before the field it names and points to it through its
// last member. The buttons leave both optional members out, so they have no form control. The
// array's size has to follow the number of rows: too small a number doesn't compile, while too
// large a one adds blank entries that count as nameless labels, Label being the first Kind.
inline constexpr std::array<ControlDesign, 18> kControls = {{
    {"Label1",
     Kind::Label,
     360,
     105,
     1995,
     300,
     14,
     "Defending Race",
     Tint::Defence,
     {},
     "",
     "",
     std::nullopt,
     form::Control::cboRaceDef},
    {"cboRaceDef", Kind::ComboBox, 360, 345, 2355, 405, 12, "Defending Race", Tint::Defence, battle::kRaces,
     "Defending race", "Defending race", form::Control::cboRaceDef},
    {"Label3",
     Kind::Label,
     2925,
     105,
     750,
     300,
     2,
     "Ratio",
     Tint::Defence,
     {},
     "",
     "",
     std::nullopt,
     form::Control::cboDefRatio},
    {"cboDefRatio", Kind::ComboBox, 2925, 345, 870, 405, 0, "1", Tint::Defence, battle::kDefenceRatioSuggestions,
     "Hconfig defense ratio", "Defence ratio", form::Control::cboDefRatio},
    {"Label5",
     Kind::Label,
     3960,
     105,
     1500,
     300,
     6,
     "No. of Clans",
     Tint::Defence,
     {},
     "",
     "",
     std::nullopt,
     form::Control::txtDefClans},
    {"txtDefClans",
     Kind::TextBox,
     3960,
     345,
     1500,
     405,
     4,
     "0",
     Tint::Defence,
     {},
     "No. of defending clans",
     "Number of defending clans",
     form::Control::txtDefClans},
    {"Label7",
     Kind::Label,
     5565,
     105,
     1005,
     300,
     8,
     "Max DPs",
     Tint::Defence,
     {},
     "",
     "",
     std::nullopt,
     form::Control::txtMaxDps},
    {"txtMaxDps",
     Kind::TextBox,
     5565,
     345,
     1000,
     405,
     9,
     "0",
     Tint::Defence,
     {},
     "Max no. of Defense Posts",
     "Defence posts",
     form::Control::txtMaxDps},
    {"Label2",
     Kind::Label,
     360,
     945,
     1995,
     300,
     13,
     "Attacking Race",
     Tint::Attack,
     {},
     "",
     "",
     std::nullopt,
     form::Control::cboRaceAtt},
    {"cboRaceAtt", Kind::ComboBox, 360, 1200, 2355, 405, 11, "Attacking Race", Tint::Attack, battle::kRaces,
     "Attacking race", "Attacking race", form::Control::cboRaceAtt},
    {"Label4",
     Kind::Label,
     2925,
     945,
     750,
     300,
     3,
     "Ratio",
     Tint::Attack,
     {},
     "",
     "",
     std::nullopt,
     form::Control::cboAttRatio},
    {"cboAttRatio", Kind::ComboBox, 2925, 1200, 870, 405, 1, "1", Tint::Attack, battle::kAttackRatioSuggestions,
     "Hconfig attack ratio", "Attack ratio", form::Control::cboAttRatio},
    {"Label6",
     Kind::Label,
     3960,
     945,
     1500,
     300,
     7,
     "No. of Clans",
     Tint::Attack,
     {},
     "",
     "",
     std::nullopt,
     form::Control::txtAttClans},
    {"txtAttClans",
     Kind::TextBox,
     3960,
     1185,
     1500,
     405,
     5,
     "0",
     Tint::Attack,
     {},
     "No. of attacking clans",
     "Number of attacking clans",
     form::Control::txtAttClans},
    {"TxtResult",
     Kind::ResultBox,
     360,
     1800,
     6720,
     405,
     16,
     "",
     Tint::Result,
     {},
     "Result/Message Display",
     "Battle result",
     form::Control::TxtResult},
    {"cmdAttReq",
     Kind::Button,
     360,
     3360,
     1815,
     285,
     17,
     "Calc Att Clans",
     Tint::System,
     {},
     "Calculates required attacking clans to win",
     "Calc Att Clans"},
    {"cmdResult",
     Kind::Button,
     2880,
     3360,
     2400,
     285,
     15,
     "Run Battle Simulation",
     Tint::System,
     {},
     "Run the battle simulation",
     "Run Battle Simulation"},
    {"cmdExit", Kind::Button, 6120, 3360, 1000, 285, 10, "Exit", Tint::System, {}, "Exit MRB immediately!", "Exit"},
}};

} // namespace window
