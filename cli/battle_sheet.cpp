// SPDX-License-Identifier: MIT
#include "cli/battle_sheet.h"

#include "cli/battle_run.h"
#include "cli/csv_reader.h"
#include "cli/field_check.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace cli {
namespace {

// Answers are written in blocks of about this size while more input is at hand.
constexpr std::size_t kAnswerBlock = 1 << 16;

// Which battle field each column of the sheet holds.
using Header = std::vector<Column>;

// Fills header so that header[i] is the battle field held by the sheet's column i. Columns may
// come in any order and some may be left out, but an unknown or repeated name is a problem,
// returned as text; header is then only partly filled and not to be used.
std::optional<std::string> ReadHeader(const std::vector<std::string>& names, Header& header) {
    std::array<bool, kColumnCount> named{};
    for (const std::string& text : names) {
        const std::string_view name = Trimmed(text);
        const auto known = std::find(kColumnNames.begin(), kColumnNames.end(), name);
        if (known == kColumnNames.end()) {
            return "the first line names the columns, and " + Quoted(name) + " is none of " + CommaList(kColumnNames);
        }
        const auto column = static_cast<std::size_t>(known - kColumnNames.begin());
        if (named[column]) {
            return "the column " + std::string(name) + " is named twice";
        }
        named[column] = true;
        header.push_back(static_cast<Column>(column));
    }
    return std::nullopt;
}

// The battle a line of the sheet gives, in `battle`, or what is wrong with the line.
std::optional<std::string> ReadBattle(const std::vector<std::string>& fields, const Header& header,
                                      BattleFields& battle) {
    if (fields.size() != header.size()) {
        return std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
               " where the first line names " + std::to_string(header.size());
    }
    // Fields whose columns the header leaves out stay empty, which counts as not given.
    for (std::string& field : battle) {
        field.clear();
    }
    for (std::size_t i = 0; i < header.size(); ++i) {
        // With a header of kAttClans, kDefClans, the line "5, 3" puts "5" in battle[kAttClans] and
        // "3" in battle[kDefClans]. Trimming comes before the check, as RunBattle requires.
        battle[header[i]] = Trimmed(fields[i]);
    }
    return BattleProblem(battle);
}

void Report(std::ostream& errors, std::size_t line, std::string_view problem) {
    errors << "line " << line << ": " << problem << '\n';
}

} // namespace

// Gathers the problems of all fields instead of stopping at the first, each as "column: problem"
// and joined by "; ". An empty field is one not given and is passed over; nothing is returned when
// no field has a problem.
std::optional<std::string> BattleProblem(const BattleFields& fields) {
    std::string problems;
    for (std::size_t column = 0; column < kColumnCount; ++column) {
        if (fields[column].empty()) {
            continue;
        }
        if (const auto problem = FieldProblem(static_cast<Column>(column), fields[column])) {
            problems += problems.empty() ? "" : "; ";
            problems += kColumnNames[column];
            problems += ": ";
            problems += *problem;
        }
    }
    return problems.empty() ? std::nullopt : std::optional<std::string>(problems);
}

SheetCount WorkSheet(std::istream& sheet, Format format, std::ostream& answers, std::ostream& errors) {
    SheetCount count;
    CsvReader reader(sheet);
    std::vector<std::string> fields;
    std::string problem;
    std::string out;
    AppendHeader(format, out);

    Header header;
    // A sheet with no record at all gives End here: the loop is skipped and only what AppendHeader
    // wrote goes out.
    CsvReader::Status status = reader.Next(fields, problem);
    if (status == CsvReader::Status::Record) {
        if (auto headerProblem = ReadHeader(fields, header)) {
            status = CsvReader::Status::Unreadable;
            problem = std::move(*headerProblem);
        }
    }
    // Without a valid header no later line can be matched to fields, so work stops here. The
    // answers' own header still goes out, and the first line counts as one unreadable.
    if (status == CsvReader::Status::Unreadable) {
        answers << out << std::flush;
        Report(errors, reader.RecordLine(), problem);
        ++count.unreadable;
        return count;
    }

    BattleFields battle;
    // Reused for each line; RunBattle sets every member anew, so nothing carries over from the
    // battle before.
    BattleAnswer answer;
    while (status != CsvReader::Status::End) {
        // Checked before the next read, so that once the reader is drained the answers worked so
        // far are handed over before Next is called again.
        if (out.size() >= kAnswerBlock || reader.Drained()) {
            answers << out << std::flush;
            out.clear();
        }
        status = reader.Next(fields, problem);
        if (status == CsvReader::Status::End) {
            break;
        }
        // A record that is no valid battle is turned into Unreadable, so that it is reported and
        // counted in the same place as one the reader could not parse.
        if (status == CsvReader::Status::Record) {
            if (auto lineProblem = ReadBattle(fields, header, battle)) {
                problem = std::move(*lineProblem);
                status = CsvReader::Status::Unreadable;
            }
        }
        if (status == CsvReader::Status::Unreadable) {
            // What was worked before this line goes out first, so that the two streams keep their order.
            answers << out << std::flush;
            out.clear();
            Report(errors, reader.RecordLine(), problem);
            ++count.unreadable;
            // A bad line costs only itself: the status is not End, so the loop goes on to the next
            // record.
            continue;
        }
        RunBattle(battle, answer);
        AppendAnswer(format, answer, out);
        ++count.worked;
    }
    // Writes the last block, which the loop leaves behind when Next reports the end.
    answers << out << std::flush;
    return count;
}

} // namespace cli
