// SPDX-License-Identifier: MIT
#include "battle/number_text.h"
#include "cli/battle_sheet.h"
#include "fuzz_texts.h"
#include "rule_model.h"
#include "support/reference_number.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::array<std::string_view, 7> kColumns = {"def_race", "def_ratio", "def_clans", "posts",
                                                      "att_race", "att_ratio", "att_clans"};
enum Index : std::size_t { kDefRace, kDefRatio, kDefClans, kPosts, kAttRace, kAttRatio, kAttClans };
constexpr int kMostLines = 8;

void Check(bool promise) {
    if (!promise) {
        std::abort();
    }
}

// A field's text as the sheet means it, without the blanks and tabs around it.
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsRace(std::string_view text) {
    return std::find(rule_model::kRaces.begin(), rule_model::kRaces.end(), text) != rule_model::kRaces.end();
}

// A decimal number with an optional sign and fraction, and nothing else.
bool IsNumber(const std::string& text) {
    static const std::regex number("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)");
    return std::regex_match(text, number);
}

bool Readable(std::size_t column, const std::string& text) {
    return text.empty() || (column == kDefRace || column == kAttRace ? IsRace(text) : IsNumber(text));
}

std::string Held(rule_model::Field field, const std::string& text) {
    return rule_model::BoundText(field, text).value_or(text);
}

// What the fields show once a player has filled them in: the given texts, or what the window puts there, each held
// to its bound as it is left.
struct Shown {
    std::string defRatio, defClans, posts, attRatio, attClans;
};

Shown FilledIn(const std::array<std::string, 7>& given) {
    const auto ratio = [&given](std::size_t ratioAt, std::size_t raceAt, bool defence) {
        if (!given[ratioAt].empty()) {
            return Held(rule_model::Field::Ratio, given[ratioAt]);
        }
        return given[raceAt].empty() ? std::string("1") : std::to_string(rule_model::RaceRatio(defence, given[raceAt]));
    };
    Shown shown;
    shown.defRatio = ratio(kDefRatio, kDefRace, true);
    shown.attRatio = ratio(kAttRatio, kAttRace, false);
    shown.defClans = Held(rule_model::Field::Clans, given[kDefClans].empty() ? "0" : given[kDefClans]);
    shown.posts =
        given[kPosts].empty()
            ? battle::PlainNumberText(rule_model::PostCeiling(testing_support::ReferenceNumber(shown.defClans)))
            : Held(rule_model::Field::Posts, given[kPosts]);
    shown.attClans = given[kAttClans].empty() ? "0" : Held(rule_model::Field::Clans, given[kAttClans]);
    return shown;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// One answer line against the rule model: the fields as left, the winner, the survivors, the result line and the
// fewest winning attackers.
void CheckAnswer(const std::array<std::string, 7>& given, const std::string& line) {
    const std::vector<std::string> answer = Fields(line);
    Check(answer.size() == 11);
    const Shown shown = FilledIn(given);
    Check(answer[kDefRace] == given[kDefRace] && answer[kAttRace] == given[kAttRace]);
    const std::array<std::pair<std::size_t, const std::string*>, 5> numbers = {{{kDefRatio, &shown.defRatio},
                                                                                {kDefClans, &shown.defClans},
                                                                                {kPosts, &shown.posts},
                                                                                {kAttRatio, &shown.attRatio},
                                                                                {kAttClans, &shown.attClans}}};
    for (const auto& [column, text] : numbers) {
        Check(fuzz_texts::ReadsAs(answer[column], testing_support::ReferenceNumber(*text)));
    }
    const rule_model::Battle battle =
        rule_model::ReadBattle(shown.posts, shown.defClans, shown.attClans, shown.defRatio, shown.attRatio);
    if (!rule_model::Complete(battle)) {
        Check(answer[7].empty() && answer[8].empty() && answer[9] == "Complete all entries to get a result!");
    } else {
        const rule_model::Outcome outcome = rule_model::Fight(battle);
        Check(answer[7] == (outcome.defenderHolds ? "defender" : "attacker"));
        Check(fuzz_texts::ReadsAs(answer[8], outcome.survivors));
        const std::string race = outcome.defenderHolds ? (given[kDefRace].empty() ? "Defending Race" : given[kDefRace])
                                                       : (given[kAttRace].empty() ? "Attacking Race" : given[kAttRace]);
        const std::string prefix = (outcome.defenderHolds ? "DEFENDING: " : "ATTACKING: ") + race + " win with  ";
        Check(answer[9] == prefix + answer[8] + " clans surviving the battle");
    }
    // Past fifteen digits the written count is rounded, and only its form is checked.
    char* end = nullptr;
    const double needed = std::strtod(answer[10].c_str(), &end);
    Check(end == answer[10].c_str() + answer[10].size() && needed >= 1);
    if (needed < 1e15) {
        Check(rule_model::AttackersWin(battle, needed));
        Check(needed == rule_model::SearchStart(battle) || !rule_model::AttackersWin(battle, needed - 1));
    }
}

// A field's text, mostly what a sheet of battles holds, sometimes anything at all.
std::string FieldText(FuzzedDataProvider& input, std::size_t column) {
    std::string text;
    switch (input.ConsumeIntegralInRange(0, 5)) {
    case 0:
        break; // left empty
    case 1:
        text = column == kDefRace || column == kAttRace ? std::string(input.PickValueInArray(rule_model::kRaces))
                                                        : std::to_string(input.ConsumeIntegralInRange(0, 120000));
        break;
    case 2:
        text = std::to_string(input.ConsumeIntegralInRange(0, 400)) + (input.ConsumeBool() ? ".5" : "");
        break;
    case 3:
        text = fuzz_texts::LongNumber(input);
        break;
    default:
        text = input.ConsumeRandomLengthString(24);
        break;
    }
    if (input.ConsumeBool()) {
        text = " " + text + "\t";
    }
    return text;
}

// A field as CSV writes it: quoted when it holds a comma, a quote or a line break, or when it is a line's only
// field and empty, which would otherwise be a blank line.
std::string CsvField(const std::string& text, bool alone) {
    if (text.find_first_of(",\"\r\n") == std::string::npos && !(alone && text.empty())) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

// Battles made up of fields from the sheet's own columns, each checked against the rule model.
void CheckBattles(FuzzedDataProvider& input) {
    std::vector<std::size_t> header;
    for (std::size_t column = 0; column < kColumns.size(); ++column) {
        if (input.ConsumeBool()) {
            header.insert(header.begin() +
                              static_cast<std::ptrdiff_t>(input.ConsumeIntegralInRange<std::size_t>(0, header.size())),
                          column);
        }
    }
    if (header.empty()) {
        return;
    }
    std::string sheet;
    for (const std::size_t column : header) {
        sheet += std::string(kColumns[column]) + (column == header.back() ? "\r\n" : ",");
    }
    std::vector<std::array<std::string, 7>> battles;
    std::vector<bool> readable;
    for (int line = 0; line < kMostLines && input.remaining_bytes() > 0; ++line) {
        std::array<std::string, 7> given;
        bool fine = true;
        for (const std::size_t column : header) {
            const std::string text = FieldText(input, column);
            given[column] = Trim(text);
            fine = fine && Readable(column, given[column]) && given[column].find_first_of("\r\n") == std::string::npos;
            sheet += CsvField(text, header.size() == 1) + (column == header.back() ? "\n" : ",");
        }
        battles.push_back(given);
        readable.push_back(fine);
    }

    std::istringstream in(sheet);
    std::ostringstream answers;
    std::ostringstream errors;
    const cli::SheetCount count = cli::WorkSheet(in, cli::Format::Csv, answers, errors);
    std::istringstream lines(answers.str());
    std::string line;
    std::getline(lines, line); // the header
    std::size_t worked = 0;
    for (std::size_t i = 0; i < battles.size(); ++i) {
        if (readable[i]) {
            Check(static_cast<bool>(std::getline(lines, line)));
            CheckAnswer(battles[i], line);
            ++worked;
        }
    }
    Check(!std::getline(lines, line));
    Check(count.worked == worked);
}

// Any bytes at all: every answer is a whole line of eleven fields, and every other line is named once, in order.
void CheckAnyText(FuzzedDataProvider& input) {
    std::istringstream in(input.ConsumeRemainingBytesAsString());
    std::ostringstream answers;
    std::ostringstream errors;
    const cli::SheetCount count = cli::WorkSheet(in, cli::Format::Csv, answers, errors);
    const std::string out = answers.str();
    Check(out.empty() || out.back() == '\n');
    std::istringstream lines(out);
    std::string line;
    std::size_t answered = 0;
    while (std::getline(lines, line)) {
        Check(std::count(line.begin(), line.end(), ',') == 10);
        ++answered;
    }
    Check(answered == count.worked + 1);
    std::istringstream named(errors.str());
    std::size_t previous = 0;
    std::size_t reported = 0;
    while (std::getline(named, line)) {
        Check(line.starts_with("line "));
        const std::size_t number = std::stoul(line.substr(5));
        Check(number > previous);
        previous = number;
        ++reported;
    }
    Check(reported == count.unreadable);
}

} // namespace

// Sheets of battles through the command-line tool: made-up battles answered as the rule model, written apart from
// the code under test, says; and arbitrary text that never gives a partial answer, a crash or a line named twice.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool()) {
        CheckBattles(input);
    } else {
        CheckAnyText(input);
    }
    return 0;
}
