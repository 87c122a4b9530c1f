// SPDX-License-Identifier: MIT
// Another Windows program that saves a picture file over and over, as an editor does: it opens the file, writes the
// other picture over it in place, a piece at a time with a pause after each, closes it, and rests. It lets others
// read the file while it writes, as most programs do, and waits while a reader keeps writers out.
//
//     picture_rewriter FILE OTHER
#include <algorithm>
#include <string>
#include <vector>
#include <windows.h>

namespace {

std::string WholeFile(const char* path) {
    const HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::string bytes;
    char piece[65536];
    DWORD count = 0;
    while (file != INVALID_HANDLE_VALUE && ::ReadFile(file, piece, sizeof piece, &count, nullptr) && count > 0) {
        bytes.append(piece, count);
    }
    ::CloseHandle(file);
    return bytes;
}

HANDLE OpenForWriting(const char* path) {
    for (;;) {
        const HANDLE file =
            ::CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_SHARING_VIOLATION) {
            return file;
        }
        ::Sleep(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const std::vector<std::string> pictures{WholeFile(argv[1]), WholeFile(argv[2])};
    constexpr std::size_t kPiece = 1500;
    for (std::size_t turn = 1;; turn ^= 1) {
        const HANDLE file = OpenForWriting(argv[1]);
        if (file == INVALID_HANDLE_VALUE) {
            return 1;
        }
        const std::string& picture = pictures[turn];
        for (std::size_t at = 0; at < picture.size(); at += kPiece) {
            const auto length = static_cast<DWORD>(std::min(kPiece, picture.size() - at));
            DWORD written = 0;
            ::SetFilePointer(file, static_cast<LONG>(at), nullptr, FILE_BEGIN);
            ::WriteFile(file, picture.data() + at, length, &written, nullptr);
            ::Sleep(1);
        }
        ::CloseHandle(file);
        ::Sleep(400);
    }
}
