// SPDX-License-Identifier: MIT
#pragma once

#include "window/pictures/picture_reader.h"

#include <cstddef>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The reading itself, where files are read as POSIX reads them.
namespace window::picture_reader {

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
