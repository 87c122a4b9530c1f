// SPDX-License-Identifier: MIT
#include "x_display.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts Xvfb on a free display number, which it writes to the pipe once it accepts connections.
pid_t StartServer(std::string& name) {
    int ready[2];
    if (pipe(ready) != 0) {
        return 0;
    }
    const pid_t server = fork();
    if (server == 0) {
        // The kernel sends this signal when the parent dies, even by a crash in which no
        // destructor runs.
        prctl(PR_SET_PDEATHSIG, SIGTERM); // the server goes with the benchmark, however that ends
        close(ready[0]);
        freopen("/dev/null", "w", stderr);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its own write end before reading: while it stays open, read would never
    // see the end of the pipe if Xvfb exits without writing, and the loop would hang.
    close(ready[1]);
    char digits[16] = {};
    std::size_t length = 0;
    // Reads one byte at a time up to the line break, at most 15, so "99\n" gives length 2 and the
    // name ":99".
    while (length + 1 < sizeof digits && read(ready[0], digits + length, 1) == 1 && digits[length] != '\n') {
        ++length;
    }
    close(ready[0]);
    // No digits came, as when execlp finds no Xvfb and the child exits with 127; the child is
    // reaped and 0 tells the constructor there is no server.
    if (length == 0) {
        waitpid(server, nullptr, 0);
        return 0;
    }
    name = ":" + std::string(digits, length);
    return server;
}

} // namespace

XDisplay::XDisplay() {
    const char* named = std::getenv("DISPLAY");
    if (named == nullptr || *named == '\0') {
        std::string name;
        server_ = StartServer(name);
        if (server_ == 0) {
            return;
        }
        // Must precede XOpenDisplay, which takes the name from DISPLAY when given null.
        setenv("DISPLAY", name.c_str(), 1);
    }
    display_ = XOpenDisplay(nullptr);
}

XDisplay::~XDisplay() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
    // Only a server started here is ended; one that DISPLAY already named has left server_ at 0.
    if (server_ != 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}
