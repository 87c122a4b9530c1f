// SPDX-License-Identifier: MIT
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

namespace cli {

// The exit statuses, as --help and the manual page give them.
inline constexpr int kAllWorked = 0;
inline constexpr int kSomeUnreadable = 1;
inline constexpr int kWrongOptions = 2;

// The whole program, on the streams it is given: its arguments (without its name), standard input, output and
// error. Returns the exit status.
int RunTool(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace cli
