// SPDX-License-Identifier: MIT
#include "support/reference_number.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>

namespace testing_support {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string LeadingNumberText(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        // Blanks go before any parsing, so they may stand inside a number too: "- 1 2.5x" becomes
        // "-12.5x" and yields "-12.5".
        if (c != ' ' && c != '\t' && c != '\n') {
            kept += c;
        }
    }
    std::size_t end = 0;
    if (end < kept.size() && (kept[end] == '-' || kept[end] == '+')) {
        ++end;
    }
    const std::size_t digitsFrom = end;
    while (end < kept.size() && IsDigit(kept[end])) {
        ++end;
    }
    bool anyDigit = end > digitsFrom;
    // A point counts only with a digit right after it: "5." gives "5", while ".5" is taken whole.
    // Exponents are not read, so "1e308" gives "1".
    if (end + 1 < kept.size() && kept[end] == '.' && IsDigit(kept[end + 1])) {
        end += 2;
        while (end < kept.size() && IsDigit(kept[end])) {
            ++end;
        }
        anyDigit = true;
    }
    // A sign alone, as in "-x", is no number and gives an empty text.
    return anyDigit ? kept.substr(0, end) : std::string();
}

double ReferenceNumber(std::string_view text) {
    std::string number = LeadingNumberText(text);
    if (number.empty()) {
        return 0.0;
    }
    const bool negative = number.front() == '-';
    if (number.front() == '+') {
        number.erase(0, 1); // from_chars takes no plus sign
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // On this error from_chars leaves the value untouched and does not tell too large from too
        // small. A non-zero digit before the point means too large. Without a point find gives
        // npos, so 400 nines count as too large, while "0.", many zeros and a 1 becomes zero.
        const bool hasWholePart = number.find_first_of("123456789") < number.find('.');
        const double magnitude = hasWholePart ? std::numeric_limits<double>::max() : 0.0;
        value = negative ? -magnitude : magnitude;
    }
    return value;
}

bool SameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace testing_support
