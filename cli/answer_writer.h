// SPDX-License-Identifier: MIT
#pragma once

#include "cli/battle_run.h"

#include <string>

namespace cli {

enum class Format { Csv, JsonLines };

// The answers' first line: CSV's header names the columns; JSON lines have none.
void AppendHeader(Format format, std::string& out);

// One battle's answer as one whole line, line break included.
void AppendAnswer(Format format, const BattleAnswer& answer, std::string& out);

} // namespace cli
