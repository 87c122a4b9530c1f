// SPDX-License-Identifier: MIT
#include "cli/tool.h"

#include "cli/battle_run.h"
#include "cli/battle_sheet.h"
#include "cli/field_check.h"
#include "cli/options.h"
#include "form/release.h"

#include <fstream>
#include <string>

namespace cli {
namespace {

// Carries a run from its arguments to its exit status. The options are parsed before any input is
// touched, so a wrong one ends the run with nothing read; help and version are answered next, and
// what remains is either the one battle from the options or a whole sheet. Answers go to `out` and
// messages to `err`.
constexpr std::string_view kProgram = "mirebolt-battle";

// ParseOptions has already trimmed and checked the fields, so there is no unreadable case here.
int WorkBattle(const Options& options, std::ostream& out) {
    BattleAnswer answer;
    RunBattle(options.battle, answer);
    std::string text;
    AppendHeader(options.format, text);
    AppendAnswer(options.format, answer, text);
    out << text << std::flush;
    return kAllWorked;
}

int Work(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    if (options.battleGiven) {
        return WorkBattle(options, out);
    }
    // Declared outside the branch so that the file is still open while WorkSheet reads it and its
    // state can be asked afterwards.
    std::ifstream file;
    if (!options.sheet.empty()) {
        file.open(options.sheet, std::ios::binary);
        if (!file) {
            err << kProgram << ": cannot read " << Quoted(options.sheet) << '\n';
            return kSomeUnreadable;
        }
    }
    const SheetCount count = WorkSheet(options.sheet.empty() ? in : file, options.format, out, err);
    if (file.is_open() && file.bad()) {
        err << kProgram << ": reading " << Quoted(options.sheet) << " failed midway\n";
        return kSomeUnreadable;
    }
    // One unreadable line is enough for status 1, even though the other answers were written.
    return count.unreadable == 0 ? kAllWorked : kSomeUnreadable;
}

} // namespace

int RunTool(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
    const auto parsed = ParseOptions(args);
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        err << kProgram << ": " << *problem << "\nTry '" << kProgram << " --help' for more.\n";
        return kWrongOptions;
    }
    const Options& options = std::get<Options>(parsed);
    switch (options.action) {
    case Options::Action::Help:
        out << HelpText() << std::flush;
        return kAllWorked;
    case Options::Action::Version:
        out << kProgram << ' ' << MIREBOLT_VERSION << '\n' << std::flush;
        return kAllWorked;
    case Options::Action::Work:
        break;
    }
    return Work(options, in, out, err);
}

} // namespace cli
