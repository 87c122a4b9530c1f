// SPDX-License-Identifier: MIT
#pragma once

#include "cli/answer_writer.h"
#include "cli/columns.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace cli {

struct Options {
    enum class Action { Work, Help, Version };
    Action action = Action::Work;
    Format format = Format::Csv;
    BattleFields battle; // the one battle the options give, trimmed
    bool battleGiven = false;
    std::string sheet; // the file to read battles from; empty for standard input
};

// The options a command line gives (without the program's name), or what is wrong with them.
std::variant<Options, std::string> ParseOptions(std::span<const std::string_view> args);

// What --help prints.
std::string HelpText();

} // namespace cli
