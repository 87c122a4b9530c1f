// SPDX-License-Identifier: MIT
#include "window/address_space.h"

// The limit is the one ulimit -v sets, on Linux; on Windows nothing is checked.
#ifdef __linux__
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace window {

#ifdef __linux__
namespace {

constexpr unsigned long long kMiB = 1024 * 1024;

// What the toolkit maps on the way to the window beyond what the program holds as it starts: the window came up
// under limits from 26 MiB above that (X11, the toolkit's own style), never at 24 MiB. The margin refuses the band
// around that, where a start may hang as well as succeed; a desktop's own plugins take more still.
constexpr unsigned long long kWindowNeeds = 32 * kMiB;

// The address space the program holds now, or 0 when it cannot tell.
unsigned long long Held() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return 0;
    }
    unsigned long long pages = 0;
    const bool read = std::fscanf(statm, "%llu", &pages) == 1;
    std::fclose(statm);
    return read ? pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE)) : 0;
}

} // namespace
#endif

void EndWhenTheWindowCannotFit() {
#ifdef __linux__
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return;
    }
    const unsigned long long needed = Held() + kWindowNeeds;
    if (limit.rlim_cur >= needed) {
        return;
    }
    std::fprintf(stderr,
                 "mirebolt: too little memory to make the window: its address space is limited to %llu MiB "
                 "(ulimit -v), and it needs at least %llu MiB\n",
                 static_cast<unsigned long long>(limit.rlim_cur) / kMiB, (needed + kMiB - 1) / kMiB);
    std::exit(kTooLittleRoom);
#endif
}

} // namespace window
