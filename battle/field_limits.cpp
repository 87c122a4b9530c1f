// SPDX-License-Identifier: MIT
#include "battle/field_limits.h"

#include "battle/rounding.h"

#include <cmath>

namespace battle {

// Works out the post ceiling and tests field values against their bounds; 100000 clans give
// Int(316.1 + 50) = 366.
double PostCeiling(double clans) {
    if (clans <= 0.0) {
        return 0.0;
    }
    if (clans > 50.0) {
        return Int(std::sqrt(clans - 50.0) + 50.0);
    }
    return clans; // a fraction passes through unchanged
}

// Rounds down first, so 366.9 still passes an upper bound of 366.
bool IsOutOfBound(const FieldLimit& limit, double value) {
    const double whole = Int(value);
    return limit.kind == BoundKind::AtMost ? whole > limit.bound : whole < limit.bound;
}

} // namespace battle
