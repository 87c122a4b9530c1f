// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include "battle/races.h"
#include "cli/field_check.h"

#include <algorithm>
#include <array>
#include <optional>

namespace cli {
namespace {

// Turns the command line into an Options value, or into one message saying what is wrong with it,
// and builds the help text. A single table ties each battle column to its option, and the parser
// and the help both go through it, with the option names derived from the column names. Arguments
// are taken from left to right, and the first problem ends the parse. Each field value is trimmed
// and checked before it is stored under its column, so the battle handed on holds only readable or
// empty fields.
struct FieldOption {
    Column column;
    std::string_view valueName;
    std::string_view help;
};
// The order here is the order in the help; lookups go by `column`, not by position. An entry
// missing from the list would still compile, as a zeroed one that stands for kDefRace.
constexpr std::array<FieldOption, kColumnCount> kFieldOptions = {{
    {kDefRace, "RACE", "the defending race; its ratio is the defence ratio's default"},
    {kDefRatio, "N", "the defence ratio (default: the race's, or 1)"},
    {kDefClans, "N", "the defending clans (default 0)"},
    {kPosts, "N", "the defence posts (default: the most the clans can have)"},
    {kAttRace, "RACE", "the attacking race; its ratio is the attack ratio's default"},
    {kAttRatio, "N", "the attack ratio (default: the race's, or 1)"},
    {kAttClans, "N", "the attacking clans (default 0)"},
}};

constexpr std::string_view kFormatOption = "--format";
// The --format, --help and --version lines in HelpText are spaced to this column by hand and must
// change with it.
constexpr std::size_t kHelpColumn = 22; // where the options' descriptions start

// A column's option: def_clans is --def-clans.
std::string OptionName(Column column) {
    std::string name = "--";
    for (const char c : kColumnNames[column]) {
        name += c == '_' ? '-' : c;
    }
    return name;
}

// Only the whole name matches, so a shortened option is unknown.
std::optional<Column> FieldOptionNamed(std::string_view name) {
    for (const FieldOption& option : kFieldOptions) {
        if (OptionName(option.column) == name) {
            return option.column;
        }
    }
    return std::nullopt;
}

std::optional<Format> FormatNamed(std::string_view name) {
    if (name == "csv") {
        return Format::Csv;
    }
    if (name == "json") {
        return Format::JsonLines;
    }
    return std::nullopt;
}

} // namespace

std::variant<Options, std::string> ParseOptions(std::span<const std::string_view> args) {
    Options options;
    bool sheetNamed = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help") {
            // Returns at once: arguments further right are not looked at, while a problem further
            // left has already been reported.
            options.action = Options::Action::Help;
            return options;
        }
        if (arg == "--version") {
            options.action = Options::Action::Version;
            return options;
        }
        // A bare "--" comes in here only to be refused as unknown, along with single-dash words
        // such as "-x". A lone "-" passes as the sheet's name.
        if (!arg.starts_with("--") || arg == "--") {
            if (arg.starts_with('-') && arg != "-") {
                return "unknown option " + Quoted(arg);
            }
            if (sheetNamed) {
                return "one file of battles at a time";
            }
            sheetNamed = true;
            // Standard input is stored as an empty name, which is also the default, so
            // `sheetNamed` has to remember that a sheet was given.
            options.sheet = arg == "-" ? "" : std::string(arg);
            continue;
        }
        // --name VALUE or --name=VALUE
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const auto column = FieldOptionNamed(name);
        // Past this check `column` is empty only for --format, which the loop finishes before
        // `*column` is used.
        if (!column && name != kFormatOption) {
            return "unknown option " + Quoted(name);
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            // Split at the first equals sign, so the value may be empty or hold further ones.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is the value whatever it looks like, so "--def-ratio -5" reads -5.
            // Moving `i` on keeps it from being parsed as an option too.
            value = args[++i];
        } else {
            return std::string(name) + " needs a value";
        }
        if (name == kFormatOption) {
            const auto format = FormatNamed(value);
            if (!format) {
                return std::string(kFormatOption) + " is csv or json, not " + Quoted(value);
            }
            options.format = *format;
            continue;
        }
        value = Trimmed(value);
        // A blank value is a field left out, and FieldProblem expects a text that is not empty.
        if (!value.empty()) {
            if (const auto problem = FieldProblem(*column, value)) {
                return std::string(name) + ": " + *problem;
            }
        }
        // An option given twice keeps its last value.
        options.battle[*column] = value;
        // Set for an empty value too: "--posts=" alone still asks for one battle, not a sheet.
        options.battleGiven = true;
    }
    // Has to wait for the end of the loop, as the file and the field options may come in either
    // order.
    if (options.battleGiven && sheetNamed) {
        return "a battle from options or a file of battles, not both";
    }
    return options;
}

std::string HelpText() {
    std::string text = "Usage: mirebolt-battle [OPTION]... [FILE]\n"
                       "Works out Starquay ground battles by the calculator's rules: which side holds the planet,\n"
                       "how many of the winner's clans survive, and how many attacking clans it takes to win with\n"
                       "one clan left.\n\n"
                       "One battle from options:\n";
    for (const FieldOption& option : kFieldOptions) {
        std::string usage = "  " + OptionName(option.column) + " " + std::string(option.valueName);
        // At least two blanks follow the usage: "  --def-ratio N" is 15 long and is padded to 22,
        // while one longer than 20 would push its description to the right.
        usage.resize(std::max<std::size_t>(usage.size() + 2, kHelpColumn), ' ');
        text += usage + std::string(option.help) + "\n";
    }
    text += "Without them, many battles as CSV from FILE, or from standard input when FILE is - or not\n"
            "given: a first line naming the columns, in any order and any of them left out, then one\n"
            "battle a line. The columns: " +
            CommaList(kColumnNames) +
            ".\n"
            "A field left out or empty takes what the window would put there.\n\n"
            "  --format csv|json   answers as CSV with a header (the default) or as JSON lines\n"
            "  --help              show this help and end\n"
            "  --version           show the version and end\n\n"
            "Races: " +
            CommaList(battle::kRaces) +
            ".\n\n"
            "Each answer gives the fields as the rules left them, the winner (defender or attacker; none\n"
            "when the entries are incomplete), the survivors, the result line as the window writes it, and\n"
            "the attacking clans needed to win with one clan left (att_clans_needed).\n"
            "Exit status: 0 when every battle was worked, 1 when a line could not be read (each is named\n"
            "on standard error, and the others are worked all the same), 2 when the options are wrong.\n";
    return text;
}

} // namespace cli
