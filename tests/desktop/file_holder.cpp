// SPDX-License-Identifier: MIT
// Another Windows program that holds a file open and lets others only read it, as a viewer, a backup or a virus
// scanner may: until it lets go, nobody can write, move or delete the file. It says "held" once it holds the file,
// and lets go when its input ends.
//
//     file_holder FILE
#include <cstdio>
#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const HANDLE file = ::CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    ::CloseHandle(file);
    return 0;
}
