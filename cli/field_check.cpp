// SPDX-License-Identifier: MIT
#include "cli/field_check.h"

#include "battle/races.h"

#include <algorithm>
#include <array>

namespace cli {
namespace {

constexpr std::size_t kLongestQuoted = 40;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits with an optional point, or a point with digits, after an optional sign: the whole text is one number
// to the window's reading, with nothing after it that the window would ignore.
bool IsDecimalNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto allDigits = [](std::string_view part) { return std::all_of(part.begin(), part.end(), IsDigit); };
    return allDigits(whole) && allDigits(fraction) && (!whole.empty() || !fraction.empty());
}

} // namespace

std::string CommaList(std::span<const std::string_view> names) {
    std::string list;
    for (const std::string_view name : names) {
        list += list.empty() ? "" : ", ";
        list += name;
    }
    return list;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::string> FieldProblem(Column column, std::string_view text) {
    if (IsRaceColumn(column)) {
        if (std::find(battle::kRaces.begin(), battle::kRaces.end(), text) != battle::kRaces.end()) {
            return std::nullopt;
        }
        return Quoted(text) + " is not a race (the races are " + CommaList(battle::kRaces) + ")";
    }
    if (IsDecimalNumber(text)) {
        return std::nullopt;
    }
    return Quoted(text) + " is not a number";
}

std::string Quoted(std::string_view text) {
    constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    // Cut short at a character's start, so that a long text of another script stays whole characters.
    std::size_t shown = std::min(text.size(), kLongestQuoted);
    while (shown < text.size() && shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0U) == 0x80U) {
        --shown;
    }
    std::string quoted = "'";
    for (const char c : text.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '\'' || c == '\\') {
            quoted += "\\x";
            quoted += kHex[byte >> 4U];
            quoted += kHex[byte & 0xFU];
        } else {
            quoted += c; // bytes of other scripts pass as they are: a terminal shows them as text
        }
    }
    quoted += shown < text.size() ? "'..." : "'";
    return quoted;
}

} // namespace cli
