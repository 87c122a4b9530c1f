// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace cli {

// Reads comma-separated records (RFC 4180: a quoted field may hold commas, doubled quotes and line breaks) one
// at a time, as they arrive, so that a script can write a line and read its answer before it writes the next.
// Lines may end in CR LF; blank lines are passed over; a byte-order mark before the first line is dropped.
class CsvReader {
public:
    enum class Status { Record, End, Unreadable };

    explicit CsvReader(std::istream& in) : in_(in) {}

    // The next record's fields, or, for a record that cannot be read, what is wrong with it in `problem`.
    Status Next(std::vector<std::string>& fields, std::string& problem);
    // The line the last record began on, counted from 1.
    std::size_t RecordLine() const { return recordLine_; }
    // Whether all that has arrived has been read, so that the next read may wait for the writer.
    bool Drained() const;

private:
    enum class LineEnd { Break, EndOfInput, TooLong };
    LineEnd ReadLine();
    void SkipRestOfLine();

    std::istream& in_;
    std::string line_;
    std::size_t lineNumber_ = 0;
    std::size_t recordLine_ = 0;
};

} // namespace cli
