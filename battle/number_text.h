// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace battle {

// The number a field's text stands for. Blanks, tabs and line feeds are skipped wherever they stand; of the
// rest, the longest leading decimal number is taken (optional sign, digits, at most one point with more
// digits) and whatever follows is ignored. Text that does not start with a number reads as 0. Never fails:
// a number beyond the range of a double reads as the largest double of its sign, one too small for a double
// as 0. Independent of the locale; no exponent or base prefix is read.
double ReadNumber(std::string_view text) noexcept;

// A finite value in plain decimal digits: rounded to 15 significant digits, as short as the value allows,
// never in exponent form however large or small. Negative values carry a leading minus sign.
std::string PlainNumberText(double value);

// The same digits with one position for the sign: a blank for zero and positive values, a minus for negative.
std::string SignedNumberText(double value);

} // namespace battle
