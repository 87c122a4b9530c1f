// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>
#include <compare>
#include <limits>

namespace battle {

// A double with an exponent of its own: each product, quotient, sum and difference is rounded once to a double's
// 53 bits, exactly as a double rounds it, but never overflows. Strengths that pass the largest double (ratios of
// 10^300 pasted into both sides, say) are worked with it, so that the rules give the counts they would in doubles
// of unbounded range, on every compiler and processor.
class UnboundedDouble {
public:
    UnboundedDouble(double value = 0.0) { mantissa_ = std::frexp(value, &exponent_); } // converts as a double would

    // The value as a double, held to the largest double of its sign.
    double Narrowed() const {
        constexpr double kLargest = std::numeric_limits<double>::max();
        if (exponent_ > std::numeric_limits<double>::max_exponent) {
            return mantissa_ < 0 ? -kLargest : kLargest;
        }
        return std::ldexp(mantissa_, exponent_);
    }

    friend UnboundedDouble operator*(UnboundedDouble a, UnboundedDouble b) {
        return Scaled(a.mantissa_ * b.mantissa_, a.exponent_ + b.exponent_);
    }
    friend UnboundedDouble operator/(UnboundedDouble a, UnboundedDouble b) {
        return Scaled(a.mantissa_ / b.mantissa_, a.exponent_ - b.exponent_);
    }
    friend UnboundedDouble operator+(UnboundedDouble a, UnboundedDouble b) {
        if (a.mantissa_ == 0.0 || b.mantissa_ == 0.0) {
            return a.mantissa_ == 0.0 ? b : a;
        }
        // The smaller is brought to the larger's exponent; one too small to reach it is below half its last bit,
        // and leaves the larger as rounding would.
        const int exponent = std::max(a.exponent_, b.exponent_);
        return Scaled(std::ldexp(a.mantissa_, a.exponent_ - exponent) + std::ldexp(b.mantissa_, b.exponent_ - exponent),
                      exponent);
    }
    friend UnboundedDouble operator-(UnboundedDouble a, UnboundedDouble b) { return a + Negated(b); }
    UnboundedDouble& operator+=(UnboundedDouble other) { return *this = *this + other; }

    friend std::partial_ordering operator<=>(UnboundedDouble a, UnboundedDouble b) { return (a - b).mantissa_ <=> 0.0; }
    friend bool operator==(UnboundedDouble a, UnboundedDouble b) { return (a - b).mantissa_ == 0.0; }

    // Int and Fix: a value past 2^53 is whole already; one below 1 in size is 0, or -1 rounded down.
    friend UnboundedDouble Int(UnboundedDouble x) { return x.Whole(std::floor(x.Narrowed()), -1.0); }
    friend UnboundedDouble Fix(UnboundedDouble x) { return x.Whole(std::trunc(x.Narrowed()), 0.0); }

private:
    static UnboundedDouble Scaled(double mantissa, int exponent) {
        UnboundedDouble result;
        int shift = 0;
        result.mantissa_ = std::frexp(mantissa, &shift);
        result.exponent_ = mantissa == 0.0 ? 0 : exponent + shift;
        return result;
    }
    static UnboundedDouble Negated(UnboundedDouble x) {
        x.mantissa_ = -x.mantissa_;
        return x;
    }
    UnboundedDouble Whole(double narrowedWhole, double negativeFraction) const {
        if (exponent_ > std::numeric_limits<double>::digits) {
            return *this;
        }
        if (exponent_ <= 0) { // below 1 in size
            return mantissa_ < 0.0 ? negativeFraction : 0.0;
        }
        return narrowedWhole;
    }

    double mantissa_ = 0.0; // 0, or at least 0.5 and below 1 in size
    int exponent_ = 0;
};

} // namespace battle
