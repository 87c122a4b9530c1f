// SPDX-License-Identifier: MIT
#include "battle/outcome.h"

#include "battle/rounding.h"

#include <algorithm>

namespace battle {
namespace {

// Beyond this a double no longer counts single clans, and squares of larger values could overflow.
// Every value the fields allow is far below it, so clamping changes no battle inside the field limits.
constexpr double kLargestMagnitude = 1e15;

// From here on n + 1 can equal n, so counting single attacking clans would never end.
constexpr double kLargestExactCount = 9007199254740992.0; // 2^53

BattleRecord Clamped(const BattleRecord& record) {
    BattleRecord clamped{};
    std::transform(record.begin(), record.end(), clamped.begin(),
                   [](double value) { return std::clamp(value, -kLargestMagnitude, kLargestMagnitude); });
    return clamped;
}

double AttackRatioForSearch(double ratio) {
    return Int(ratio) < 1.0 ? 1.0 : ratio;
}

} // namespace

double DefenceFactor(double posts) {
    return std::max(posts, 0.0) * 0.05 + 1.0;
}

double DefenceStrength(const BattleRecord& record) {
    return Int(record[kDefClans] * record[kDefRatio]) * DefenceFactor(record[kPosts]);
}

double AttackStrength(const BattleRecord& record) {
    return Int(record[kAttClans] * record[kAttRatio]);
}

Outcome Simulate(const BattleRecord& input) {
    const BattleRecord record = Clamped(input);
    const double factor = DefenceFactor(record[kPosts]);
    const double defence = DefenceStrength(record);
    const double attack = AttackStrength(record);
    if (defence > attack) {
        // The two divisions one after the other, in this order: results that land on a whole number
        // depend on it.
        return {true, Fix(((defence - attack) / record[kDefRatio]) / factor)};
    }
    return {false, Fix((attack - defence) / record[kAttRatio])};
}

double FindRequiredAttackers(const BattleRecord& input) {
    const BattleRecord record = Clamped(input);
    const double ratio = AttackRatioForSearch(record[kAttRatio]);
    const double defence = DefenceStrength(record);
    double n = std::max(Int(defence / ratio + 1.0), 1.0);
    // With whole ratios the start value or the one after it wins; the search only corrects the start.
    while (n < kLargestExactCount && Fix((Int(ratio * n) - defence) / ratio) < 1.0) {
        n += 1.0;
    }
    return n;
}

} // namespace battle
