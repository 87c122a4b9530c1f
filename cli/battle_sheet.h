// SPDX-License-Identifier: MIT
#pragma once

#include "cli/answer_writer.h"
#include "cli/columns.h"

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace cli {

struct SheetCount {
    std::size_t worked = 0;
    std::size_t unreadable = 0; // lines named on the error stream; the header's problem counts as one
};

// Why a battle's (trimmed) fields cannot be worked, or nothing when every field can stand where it is.
std::optional<std::string> BattleProblem(const BattleFields& fields);

// Works every battle of a CSV sheet whose first line names its columns, and writes each answer as a whole line.
// A line that cannot be read gets one message on `errors`, with its line number; the others are worked all the
// same. Answers go out as soon as the sheet has nothing more to read at once, so that a script that writes one
// battle at a time gets each answer before it writes the next.
SheetCount WorkSheet(std::istream& sheet, Format format, std::ostream& answers, std::ostream& errors);

} // namespace cli
