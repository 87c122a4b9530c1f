// SPDX-License-Identifier: MIT
#include "support/written_text.h"

#include <algorithm>
#include <array>

namespace testing_support {
namespace {

bool IsDigits(std::string_view text) {
    // The check for empty is needed because all_of is true for an empty range.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

constexpr std::array<std::string_view, 3> kMessages = {
    "Complete all entries to get a result!",
    "Entries still incorrect, no result possible!",
    "Getting into a bit of a rut here or what ;-)",
};

} // namespace

bool IsPlainCount(std::string_view text) {
    // Refuses leading zeros: "0" and "10" pass, "007" does not. IsDigits comes first so that
    // front() is never called on an empty text.
    return IsDigits(text) && (text == "0" || text.front() != '0');
}

bool IsPlainNonNegative(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) {
        return IsPlainCount(text);
    }
    const std::string_view fraction = text.substr(point + 1);
    // Takes "12.5" but not "12.50", "12." or ".5". A second point, as in "1.2.5", lands in the
    // fraction and fails the digit check.
    return IsPlainCount(text.substr(0, point)) && IsDigits(fraction) && fraction.back() != '0';
}

bool IsResultLine(std::string_view text) {
    if (std::find(kMessages.begin(), kMessages.end(), text) != kMessages.end()) {
        return true;
    }
    constexpr std::string_view kMiddle = " win with  ";
    constexpr std::string_view kEnd = " clans surviving the battle";
    const bool sided = text.starts_with("DEFENDING: ") || text.starts_with("ATTACKING: ");
    // Searches from the end, so a race name that itself contains these words does not shift where
    // the count is looked for.
    const std::size_t middle = text.rfind(kMiddle);
    if (!sided || middle == std::string_view::npos || !text.ends_with(kEnd)) {
        return false;
    }
    const std::size_t countAt = middle + kMiddle.size();
    // The middle ends and the end begins with a space, so with no count, as in "Fed win with
    // clans surviving the battle", the two can share one. The unsigned subtraction below would
    // then wrap round.
    if (countAt + kEnd.size() > text.size()) {
        return false;
    }
    return IsPlainCount(text.substr(countAt, text.size() - kEnd.size() - countAt));
}

bool IsSoundWrite(form::Control control, std::string_view text) {
    switch (control) {
    case form::Control::TxtResult:
        return IsResultLine(text);
    case form::Control::txtMaxDps:
        return IsPlainNonNegative(text);
    // Covers the race boxes as well, so a race name written there would count as unsound.
    default:
        return IsPlainCount(text);
    }
}

} // namespace testing_support
