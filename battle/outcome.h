// SPDX-License-Identifier: MIT
#pragma once

#include "battle/battle_record.h"

namespace battle {

struct Outcome {
    bool defenderHolds = false;
    double survivors = 0.0; // whole clans of the winning side
};

// Each defence post adds five per cent to the defence. Posts below zero count as none.
double DefenceFactor(double posts);

// Int(defending clans × defence ratio) × DefenceFactor: only the product of clans and ratio is cut to a whole
// number; the strength itself usually keeps a fraction.
double DefenceStrength(const BattleRecord& record);

double AttackStrength(const BattleRecord& record);

// The outcome of the ground attack; ties go to the attacker. Needs Int(value) >= 1 at indices 1 to 4.
Outcome Simulate(const BattleRecord& record);

// The least number of attacking clans that takes the planet with at least one clan alive. Reads indices 0, 1,
// 3 and 4. An attack ratio below 1 counts as 1, the least any race fields, and the answer is never below 1.
double FindRequiredAttackers(const BattleRecord& record);

} // namespace battle
