// SPDX-License-Identifier: MIT
#pragma once

#include "battle/battle_record.h"

namespace battle {

struct Outcome {
    bool defenderHolds = false;
    double survivors = 0.0; // whole clans of the winning side
};

// The outcome of the ground attack; ties go to the attacker. Needs Int(value) >= 1 at indices 1 to 4. The defence
// strength is Int(defending clans × defence ratio) × (1 + 5 % a post): only the product of clans and ratio is cut
// to a whole number, and the strength itself usually keeps a fraction. Posts below zero count as none.
Outcome Simulate(const BattleRecord& record);

// The least number of attacking clans that takes the planet with at least one clan alive. Reads indices 0, 1,
// 3 and 4. An attack ratio below 1 counts as 1, the least any race fields, and the answer is never below 1.
double FindRequiredAttackers(const BattleRecord& record);

} // namespace battle
