// SPDX-License-Identifier: MIT
#pragma once

#include "cli/columns.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

// The text without the blanks and tabs around it.
std::string_view Trimmed(std::string_view text);

// What is wrong with a (trimmed, non-empty) text in that column, or nothing when it can stand there: a race
// column takes one of the races, spelt as the race boxes list them; any other takes a decimal number, with an
// optional sign and fraction, as the window reads one.
std::optional<std::string> FieldProblem(Column column, std::string_view text);

// The names one after the other, parted by commas: the races and the columns, as messages and the help list them.
std::string CommaList(std::span<const std::string_view> names);

// The text as a message shows it: cut short when long, with control characters and quotes written as escapes,
// so that no input can reach the player's terminal as anything but plain text.
std::string Quoted(std::string_view text);

} // namespace cli
