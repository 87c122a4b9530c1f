// SPDX-License-Identifier: MIT
#include "battle/number_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace battle {
namespace {

// A double is decided by at most 767 significant digits, 309 whole digits are already past the largest double,
// and a number with 324 zeros after the point is below half the smallest one. So a longer number is read from a
// bounded prefix, plus one digit that stands for any nonzero tail, without changing its value.
constexpr std::size_t kMaxWholeDigits = 309;
constexpr std::size_t kMaxLeadingFractionZeros = 324;
constexpr std::size_t kMaxSignificantFractionDigits = 800;
// Whole numbers of up to fifteen digits are below 2^53 and exact in a double: they are read and written digit by
// digit, which the fields' usual numbers are.
constexpr std::size_t kExactWholeDigits = 15;
constexpr double kExactWholeBound = 1e15;
static_assert(kExactWholeBound < 9007199254740992.0);

constexpr bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks the text, stepping over the characters that reading ignores.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) { SkipIgnored(); }

    bool AtEnd() const { return pos_ == text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    void Advance() {
        ++pos_;
        SkipIgnored();
    }

private:
    void SkipIgnored() {
        while (pos_ < text_.size() && IsSkipped(text_[pos_])) {
            ++pos_;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The digits of the number, compacted into a fixed buffer so that reading never allocates.
class DigitBuffer {
public:
    void Push(char c) { chars_[size_++] = c; }
    std::size_t Size() const { return size_; }
    const char* Begin() const { return chars_.data(); }
    const char* End() const { return chars_.data() + size_; }

private:
    // Whole digits, the point, fraction digits and one digit that stands for a cut-off nonzero tail.
    std::array<char, kMaxWholeDigits + 1 + kMaxLeadingFractionZeros + kMaxSignificantFractionDigits + 1>
        chars_; // written before it is read
    std::size_t size_ = 0;
};

// Reads the fraction digits after the point; a tail past the buffer only matters as "some nonzero digit".
// Without a whole part, the zeros in front of the first significant digit take no room from the significant
// ones: a subnormal number needs all of its up to 767 digits after them.
void ReadFraction(Cursor& cursor, DigitBuffer& digits, bool hasWholePart) {
    if (!hasWholePart) {
        for (std::size_t zeros = 0; cursor.Peek() == '0'; cursor.Advance()) {
            if (++zeros > kMaxLeadingFractionZeros) {
                return; // whatever follows, the number rounds to zero
            }
            digits.Push('0');
        }
    }
    std::size_t kept = 0;
    for (; IsDigit(cursor.Peek()); cursor.Advance()) {
        if (kept < kMaxSignificantFractionDigits) {
            digits.Push(cursor.Peek());
            ++kept;
        } else if (cursor.Peek() != '0') {
            digits.Push('1');
            return;
        }
    }
}

} // namespace

double ReadNumber(std::string_view text) noexcept {
    // The fields' usual text: a whole number of plain digits, below 2^53 and so exact in a double.
    if (!text.empty() && text.size() <= kExactWholeDigits && std::all_of(text.begin(), text.end(), IsDigit)) {
        std::uint64_t whole = 0;
        for (const char digit : text) {
            whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
        }
        return static_cast<double>(whole);
    }
    constexpr double kLargest = std::numeric_limits<double>::max();
    Cursor cursor(text);
    const bool negative = cursor.Peek() == '-';
    if (negative || cursor.Peek() == '+') {
        cursor.Advance();
    }

    DigitBuffer digits;
    bool anyDigit = false;
    for (; cursor.Peek() == '0'; cursor.Advance()) {
        anyDigit = true;
    }
    std::size_t wholeDigits = 0;
    for (; IsDigit(cursor.Peek()); cursor.Advance()) {
        if (++wholeDigits > kMaxWholeDigits) {
            return negative ? -kLargest : kLargest;
        }
        digits.Push(cursor.Peek());
        anyDigit = true;
    }
    if (wholeDigits == 0) {
        digits.Push('0');
    }
    if (cursor.Peek() == '.') {
        cursor.Advance();
        if (IsDigit(cursor.Peek())) {
            digits.Push('.');
            anyDigit = true;
            ReadFraction(cursor, digits, wholeDigits > 0);
        }
    }
    if (!anyDigit) {
        return 0.0;
    }

    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.Begin(), digits.End(), value);
    assert(end == digits.End());
    if (error == std::errc::result_out_of_range) {
        value = wholeDigits > 0 ? kLargest : 0.0;
    }
    return negative ? -value : value;
}

std::string PlainNumberText(double value) {
    assert(std::isfinite(value));
    if (value == 0.0) {
        return "0"; // also for minus zero
    }
    if (std::fabs(value) < kExactWholeBound && value == std::trunc(value)) {
        std::array<char, 24> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<std::int64_t>(value));
        return std::string(digits.data(), end.ptr);
    }

    // Fifteen significant digits, correctly rounded, as d.dddddddddddddde±x.
    std::array<char, 32> scientific{};
    const auto result = std::to_chars(scientific.data(), scientific.data() + scientific.size(), std::fabs(value),
                                      std::chars_format::scientific, 14);
    const std::string_view text(scientific.data(), static_cast<std::size_t>(result.ptr - scientific.data()));
    const std::size_t e = text.find('e');
    std::string significant;
    significant += text[0];
    significant += text.substr(2, e - 2);
    significant.erase(significant.find_last_not_of('0') + 1);
    const std::size_t digitsAt = text[e + 1] == '+' ? e + 2 : e + 1;
    int exponent = 0;
    std::from_chars(text.data() + digitsAt, text.data() + text.size(), exponent);

    std::string plain = value < 0.0 ? "-" : "";
    const auto count = static_cast<int>(significant.size());
    if (exponent < 0) {
        plain += "0.";
        plain.append(static_cast<std::size_t>(-exponent - 1), '0');
        plain += significant;
    } else if (exponent + 1 >= count) {
        plain += significant;
        plain.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        const auto point = static_cast<std::size_t>(exponent + 1);
        plain += significant.substr(0, point);
        plain += '.';
        plain += significant.substr(point);
    }
    return plain;
}

std::string SignedNumberText(double value) {
    std::string text(1, value < 0.0 ? '-' : ' ');
    text += PlainNumberText(std::fabs(value));
    return text;
}

} // namespace battle
