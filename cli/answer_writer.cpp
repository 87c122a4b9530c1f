// SPDX-License-Identifier: MIT
#include "cli/answer_writer.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace cli {
namespace {

// The columns an answer adds to the battle's own.
constexpr std::array<std::string_view, 4> kAnswerColumns = {"winner", "survivors", "result", "att_clans_needed"};

// Winner::None gives an empty text, which becomes an empty field in CSV and null in JSON.
std::string_view WinnerText(Winner winner) {
    switch (winner) {
    case Winner::Defender:
        return "defender";
    case Winner::Attacker:
        return "attacker";
    case Winner::None:
        break;
    }
    return "";
}

// Quotes the text only if it holds a comma, a quote or a line break character, and doubles each
// quote inside: a"b becomes "a""b", while plain text goes out as it is.
void AppendCsvField(std::string_view text, std::string& out) {
    const auto needsQuotes = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
    if (std::none_of(text.begin(), text.end(), needsQuotes)) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

void AppendJsonString(std::string_view text, std::string& out) {
    constexpr std::string_view kHex = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative, pass the test for control
        // characters and index kHex out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4U];
            out += kHex[byte & 0xFU];
        } else {
            out += c;
        }
    }
    out += '"';
}

// A text left empty is JSON's null: a race not named, or a count of a battle not fought.
void AppendJsonValue(std::string_view text, bool isNumber, std::string& out) {
    if (text.empty()) {
        out += "null";
    } else if (isNumber) {
        out += text; // the window's plain digits are JSON's number form too
    } else {
        AppendJsonString(text, out);
    }
}

// Calls append with name, text and whether the text is a number, for the battle's columns and then
// the answer's. Both formats go through here, and the order must stay that of AppendHeader, or CSV
// values would stand under the wrong names.
template <typename Append>
void ForEachAnswerField(const BattleAnswer& answer, Append append) {
    for (std::size_t column = 0; column < kColumnCount; ++column) {
        append(kColumnNames[column], answer.fields[column], !IsRaceColumn(static_cast<Column>(column)));
    }
    append(kAnswerColumns[0], WinnerText(answer.winner), false);
    append(kAnswerColumns[1], answer.survivors, true);
    append(kAnswerColumns[2], answer.result, false);
    append(kAnswerColumns[3], answer.attackersNeeded, true);
}

} // namespace

void AppendHeader(Format format, std::string& out) {
    if (format != Format::Csv) {
        return;
    }
    for (const std::string_view name : kColumnNames) {
        out += name;
        out += ',';
    }
    for (const std::string_view name : kAnswerColumns) {
        out += name;
        // The last name is recognised by its text, so it must differ from the other answer
        // columns, or the header would break early.
        out += name == kAnswerColumns.back() ? '\n' : ',';
    }
}

void AppendAnswer(Format format, const BattleAnswer& answer, std::string& out) {
    if (format == Format::Csv) {
        // A flag is needed since out may already hold earlier answers, so its being empty cannot
        // mark the first field.
        bool first = true;
        ForEachAnswerField(answer, [&out, &first](std::string_view, std::string_view text, bool) {
            if (!first) {
                out += ',';
            }
            first = false;
            AppendCsvField(text, out);
        });
    } else {
        // The first field is preceded by the opening brace and each later one by a comma, with no
        // special case for the first.
        char separator = '{';
        ForEachAnswerField(answer, [&out, &separator](std::string_view name, std::string_view text, bool isNumber) {
            out += separator;
            separator = ',';
            AppendJsonString(name, out);
            out += ':';
            AppendJsonValue(text, isNumber, out);
        });
        out += '}';
    }
    out += '\n';
}

} // namespace cli
