// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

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

// Reads the file as the reader does, for the reader and for a calculator that finds no reader beside it: the stamp,
// the bytes, the stamp again, the bytes a second time and the stamp a third time, each pass handed to `piece` in
// parts and closed with an empty one. Stops, false, when `stamp` or `piece` says so, or when the file is no regular
// file of a picture's size or cannot be read.
template <typename TakeStamp, typename TakePiece>
bool ReadPasses(int in, TakeStamp stamp, TakePiece piece) {
    const auto stamped = [in, &stamp] {
        struct stat info {};
        if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLargestPicture) {
            return false;
        }
        return stamp(Stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim});
    };
    if (!stamped()) {
        return false;
    }
    for (int pass = 0; pass < 2; ++pass) {
        char part[65536];
        for (off_t at = 0;;) {
            const ssize_t count = ::pread(in, part, sizeof part, at);
            if (count < 0 || !piece(part, static_cast<std::size_t>(count))) {
                return false;
            }
            if (count == 0) {
                break;
            }
            at += count;
        }
        if (!stamped()) {
            return false;
        }
    }
    return true;
}

// Opening without blocking keeps a pipe swapped in after the look harmless.
inline int OpenPicture(const char* file) {
    return ::open(file, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

} // namespace window::picture_reader
