// SPDX-License-Identifier: MIT
#include "battle/outcome.h"

#include "battle/rounding.h"
#include "battle/unbounded_double.h"

#include <algorithm>
#include <cmath>

namespace battle {
namespace {

// From here on n + 1 can equal n, so counting single attacking clans would never end.
constexpr double kLargestExactCount = 9007199254740992.0; // 2^53

// The rules are worked in doubles. Only values that no field allows (pasted ratios past 10^300, say) make a
// strength pass the largest double; the same rules worked in doubles without a bound on the exponent then give the
// count they would, held to the largest double where it is larger still.
using Wide = UnboundedDouble;

// The post factor is a double however many posts there are.
double Factor(double posts) {
    return std::max(posts, 0.0) * 0.05 + 1.0;
}

template <typename Real>
Real DefenceIn(const BattleRecord& record) {
    return Int(Real{record[kDefClans]} * Real{record[kDefRatio]}) * Real{Factor(record[kPosts])};
}

template <typename Real>
Real AttackIn(const BattleRecord& record) {
    return Int(Real{record[kAttClans]} * Real{record[kAttRatio]});
}

template <typename Real>
struct OutcomeIn {
    bool defenderHolds;
    Real survivors;
};

template <typename Real>
OutcomeIn<Real> SimulateIn(const BattleRecord& record) {
    const Real factor = Real{Factor(record[kPosts])};
    const Real defence = DefenceIn<Real>(record);
    const Real attack = AttackIn<Real>(record);
    if (defence > attack) {
        // The two divisions one after the other, in this order: results that land on a whole number
        // depend on it.
        return {true, Fix(((defence - attack) / Real{record[kDefRatio]}) / factor)};
    }
    return {false, Fix((attack - defence) / Real{record[kAttRatio]})};
}

double AttackRatioForSearch(double ratio) {
    return Int(ratio) < 1.0 ? 1.0 : ratio;
}

template <typename Real>
Real FindIn(const BattleRecord& record) {
    const Real ratio = AttackRatioForSearch(record[kAttRatio]);
    const Real defence = DefenceIn<Real>(record);
    Real n = std::max(Int(defence / ratio + Real{1}), Real{1});
    // With whole ratios the start value or the one after it wins; the search only corrects the start.
    while (n < Real{kLargestExactCount} && Fix((Int(ratio * n) - defence) / ratio) < Real{1}) {
        n += Real{1};
    }
    return n;
}

} // namespace

Outcome Simulate(const BattleRecord& record) {
    const OutcomeIn<double> outcome = SimulateIn<double>(record);
    if (std::isfinite(outcome.survivors)) {
        return {outcome.defenderHolds, outcome.survivors};
    }
    const OutcomeIn<Wide> wide = SimulateIn<Wide>(record);
    return {wide.defenderHolds, wide.survivors.Narrowed()};
}

double FindRequiredAttackers(const BattleRecord& record) {
    const double attackers = FindIn<double>(record);
    // The search in doubles holds while the strengths it compares are finite: an attack strength that overflowed
    // would stop it at a count too small.
    if (std::isfinite(AttackRatioForSearch(record[kAttRatio]) * attackers)) {
        return attackers;
    }
    return FindIn<Wide>(record).Narrowed();
}

} // namespace battle
