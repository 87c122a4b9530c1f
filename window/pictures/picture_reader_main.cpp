// SPDX-License-Identifier: MIT
// The picture file's reader: mirebolt-picture-reader FILE writes what picture_reader.h says to its standard output,
// and ends with 0 once it has, or with 1 when the file is no regular file of a picture's size, cannot be read, or the
// calculator has stopped listening.
#include "window/pictures/picture_reader.h"

#include <cstddef>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using window::picture_reader::kLargestPicture;
using window::picture_reader::Stamp;

void Send(const void* data, std::size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, at, size);
        if (written <= 0) {
            ::_exit(1); // the calculator stopped waiting
        }
        at += written;
        size -= static_cast<std::size_t>(written);
    }
}

void SendStamp(int in) {
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLargestPicture) {
        ::_exit(1);
    }
    const Stamp now{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    Send(&now, sizeof now);
}

void SendPass(int in) {
    char piece[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t count = ::pread(in, piece, sizeof piece, at);
        if (count < 0) {
            ::_exit(1);
        }
        const auto length = static_cast<std::uint32_t>(count);
        Send(&length, sizeof length);
        if (count == 0) {
            return;
        }
        Send(piece, static_cast<std::size_t>(count));
        at += count;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        return 2;
    }
    // Opening without blocking keeps a pipe swapped in after the look harmless.
    const int in = ::open(argv[1], O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (in < 0) {
        return 1;
    }
    SendStamp(in);
    for (int pass = 0; pass < 2; ++pass) {
        SendPass(in);
        SendStamp(in);
    }
    return 0;
}
