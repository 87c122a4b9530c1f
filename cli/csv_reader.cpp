// SPDX-License-Identifier: MIT
#include "cli/csv_reader.h"

#include <string_view>

namespace cli {
namespace {

// A battle takes a few dozen characters; a record past this is no battle, and is not held in memory.
constexpr std::size_t kLongestRecord = 1 << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

// A stream buffer answers 0 when it cannot tell and -1 when it knows nothing is left, so anything
// but a positive count means drained.
bool CsvReader::Drained() const {
    return in_.rdbuf()->in_avail() <= 0;
}

// Takes characters straight from the stream buffer and leaves the line in `line_` without its
// break. A CR is dropped only at the line's very end.
CsvReader::LineEnd CsvReader::ReadLine() {
    line_.clear();
    std::streambuf& input = *in_.rdbuf();
    for (int c = input.sbumpc(); c != std::streambuf::traits_type::eof(); c = input.sbumpc()) {
        if (c == '\n') {
            ++lineNumber_;
            if (!line_.empty() && line_.back() == '\r') {
                line_.pop_back();
            }
            return LineEnd::Break;
        }
        // Tested before the append, so a line of exactly 1048576 characters still fits and the
        // next character, even a CR, makes it too long.
        if (line_.size() == kLongestRecord) {
            SkipRestOfLine();
            return LineEnd::TooLong;
        }
        line_ += static_cast<char>(c);
    }
    // Reading from the buffer sets no stream state, so the end is marked by hand.
    in_.setstate(std::ios::eofbit);
    if (line_.empty()) {
        return LineEnd::EndOfInput;
    }
    ++lineNumber_; // a last line without its line break
    if (line_.back() == '\r') {
        line_.pop_back();
    }
    return LineEnd::Break;
}

void CsvReader::SkipRestOfLine() {
    std::streambuf& input = *in_.rdbuf();
    int c = input.sbumpc();
    while (c != '\n' && c != std::streambuf::traits_type::eof()) {
        c = input.sbumpc();
    }
    ++lineNumber_;
}

// On Unreadable, `fields` may hold half a record; the next call starts on the line after the last
// one read.
CsvReader::Status CsvReader::Next(std::vector<std::string>& fields, std::string& problem) {
    fields.clear();
    LineEnd end = LineEnd::Break;
    do {
        end = ReadLine();
        if (end == LineEnd::EndOfInput) {
            return Status::End;
        }
        // Dropped before the blank test, so a first line holding only the mark is passed over.
        if (lineNumber_ == 1 && std::string_view(line_).starts_with(kByteOrderMark)) {
            line_.erase(0, kByteOrderMark.size());
        }
    } while (end == LineEnd::Break && line_.empty());
    recordLine_ = lineNumber_;
    if (end == LineEnd::TooLong) {
        problem = "longer than " + std::to_string(kLongestRecord) + " characters";
        return Status::Unreadable;
    }

    std::size_t recordLength = 0;
    fields.emplace_back();
    bool quoted = false;     // inside a quoted field
    bool afterQuote = false; // just past a quoted field's closing quote
    for (;;) {
        for (std::size_t i = 0; i < line_.size(); ++i) {
            const char c = line_[i];
            std::string& field = fields.back();
            if (quoted) {
                if (c != '"') {
                    field += c;
                } else if (i + 1 < line_.size() && line_[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else if (c == ',') {
                // The new field exists before its text does, so "a," gives two fields, the second
                // empty.
                fields.emplace_back();
                afterQuote = false;
            } else if (afterQuote && c != ' ' && c != '\t') {
                problem = "text after a quoted field's closing quote";
                return Status::Unreadable;
            } else if (c == '"' && field.find_first_not_of(" \t") == std::string::npos && !afterQuote) {
                field.clear(); // blanks before the quote do not count
                quoted = true;
            } else if (!afterQuote) {
                // A quote after other text is an ordinary character: a"b stays as it is. Blanks
                // after a closing quote reach no branch and are dropped.
                field += c;
            }
        }
        if (!quoted) {
            return Status::Record;
        }
        // The quoted field goes on over the line break.
        recordLength += line_.size() + 1;
        end = ReadLine();
        if (end == LineEnd::EndOfInput) {
            problem = "a quoted field is not closed";
            return Status::Unreadable;
        }
        if (end == LineEnd::TooLong || recordLength + line_.size() > kLongestRecord) {
            problem = "longer than " + std::to_string(kLongestRecord) + " characters";
            return Status::Unreadable;
        }
        // The break inside the field becomes a bare line feed, even where the input had CR LF.
        fields.back() += '\n';
    }
}

} // namespace cli
