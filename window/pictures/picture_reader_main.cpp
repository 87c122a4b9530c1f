// SPDX-License-Identifier: MIT
// The picture file's reader: mirebolt-picture-reader FILE writes what picture_reader.h says to its standard output,
// and ends with 0 once it has, or with 1 when the file is no regular file of a picture's size, cannot be read, or the
// calculator has stopped listening.
#include "window/pictures/picture_passes.h"

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {

using window::picture_reader::Stamp;

// Each part says its length first; an empty one ends a pass.
bool Send(const void* data, std::size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, at, size);
        if (written <= 0) {
            return false; // the calculator stopped waiting
        }
        at += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        return 2;
    }
    const int in = window::picture_reader::OpenPicture(argv[1]);
    const bool sent = in >= 0 && window::picture_reader::ReadPasses(
                                     in, [](const Stamp& stamp) { return Send(&stamp, sizeof stamp); },
                                     [](const char* part, std::size_t size) {
                                         const auto length = static_cast<std::uint32_t>(size);
                                         return Send(&length, sizeof length) && Send(part, size);
                                     });
    return sent ? 0 : 1;
}
