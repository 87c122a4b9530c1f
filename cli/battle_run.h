// SPDX-License-Identifier: MIT
#pragma once

#include "cli/columns.h"

#include <string>

namespace cli {

enum class Winner { None, Defender, Attacker }; // None: the entries were incomplete, and no battle was fought

struct BattleAnswer {
    // The fields as the window's rules left them: a race as named (empty when none was), every number as the
    // window writes one.
    BattleFields fields;
    Winner winner = Winner::None;
    std::string survivors; // empty when no battle was fought
    std::string result;    // the result line, as the window shows it
    std::string attackersNeeded;
};

// Works one battle as a player would in the window: the named races chosen, each given field typed in and left,
// then Run Battle Simulation and Calc Att Clans pressed. Fields must have passed FieldProblem, trimmed.
void RunBattle(const BattleFields& given, BattleAnswer& answer);

} // namespace cli
