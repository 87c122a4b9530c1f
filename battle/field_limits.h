// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace battle {

// Which way a field's value is held when the field is left.
enum class BoundKind {
    AtMost,  // values above the bound are rewritten
    AtLeast, // values below the bound are rewritten
};

struct FieldLimit {
    int longestTypedText; // characters that typing may put into the field
    BoundKind kind;
    double bound;          // compared with Int(ReadNumber(text))
    std::string_view text; // what an out-of-bound field is rewritten to
};

// 366 posts is the ceiling of the largest planet the clans field allows, so the two bounds agree.
inline constexpr FieldLimit kPostsLimit{3, BoundKind::AtMost, 366, "366"};
inline constexpr FieldLimit kClansLimit{6, BoundKind::AtMost, 100000, "100000"};
inline constexpr FieldLimit kRatioLimit{2, BoundKind::AtLeast, 1, "1"};

// The most defence posts a planet with that many defending clans can have.
double PostCeiling(double clans);

// True when the value lies outside the field's bound and the field is to be rewritten.
bool IsOutOfBound(const FieldLimit& limit, double value);

} // namespace battle
