// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <ctime>
#include <sys/types.h>

// What the picture file's reader, a small program of its own beside the calculator, and the calculator say to each
// other. The reader is started without a copy of the calculator's memory, and a mount that stalls holds it alone.
// It writes the file's stamp, the bytes, the stamp again, the bytes a second time and the stamp a third time, the
// bytes in pieces that each say their length, with an empty piece after each pass.
namespace window::picture_reader {

// A picture of the window is tens of kilobytes; anything past this is no background.
inline constexpr std::int64_t kLargestPicture = std::int64_t{64} * 1024 * 1024;

// What tells one state of a file from another, as fstat gives it.
struct Stamp {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;
};

inline bool operator==(const Stamp& one, const Stamp& other) {
    return one.device == other.device && one.inode == other.inode && one.size == other.size &&
           one.modified.tv_sec == other.modified.tv_sec && one.modified.tv_nsec == other.modified.tv_nsec &&
           one.changed.tv_sec == other.changed.tv_sec && one.changed.tv_nsec == other.changed.tv_nsec;
}

} // namespace window::picture_reader
