// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

namespace battle {

// The game rounds in two different ways, and the formulas use each in fixed places.

// Largest whole number not above x: rounds down, also for negative values.
template <typename Real>
Real Int(Real x) {
    return std::floor(x);
}

// x with its fraction dropped: rounds toward zero.
template <typename Real>
Real Fix(Real x) {
    return std::trunc(x);
}

} // namespace battle
