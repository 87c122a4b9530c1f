// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// The number the reading rule takes from a text, spelt out in full: blanks, tabs and line feeds dropped, then
// the leading sign, digits and point with digits. Empty when the text does not start with a number.
std::string LeadingNumberText(std::string_view text);

// What reading must give for a text, worked out the plain way: the whole leading number handed to
// std::from_chars, however long, with the reader's limits (beyond the doubles the largest of the sign, below
// them zero of the sign).
double ReferenceNumber(std::string_view text);

// Whether two doubles are the same to the bit, the sign of zero included.
bool SameDouble(double a, double b);

} // namespace testing_support
