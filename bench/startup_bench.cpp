// SPDX-License-Identifier: MIT
// Starts the calculator and a bare Qt window in turn, again and again, and compares how long each takes from
// launch until its window is mapped on the display, and how much memory it holds once idle. Runs on an X
// display; without one, use xvfb-run.
#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    const char* label;
    const char* path;
    const char* title;
    std::vector<double> showMilliseconds;
    std::vector<double> residentMiB;
};

bool IsWindowTitled(Display* display, Window window, const char* title) {
    char* name = nullptr;
    const bool matches = XFetchName(display, window, &name) != 0 && name != nullptr && std::string(name) == title;
    XFree(name);
    return matches;
}

// Waits for a top-level window with the title to be mapped; false after ten seconds.
bool WaitForMap(Display* display, const char* title) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && IsWindowTitled(display, event.xmap.window, title)) {
                return true;
            }
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 10);
    }
    return false;
}

// A window can be gone by the time its title is asked for; that is no reason to stop measuring.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

double ResidentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

bool Measure(Display* display, Program& program) {
    XSync(display, True); // drop what earlier runs left behind
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        freopen("/dev/null", "w", stderr); // Qt's notes about the environment are not what is measured
        execl(program.path, program.path, static_cast<char*>(nullptr));
        _exit(127);
    }
    const bool shown = WaitForMap(display, program.title);
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // let it settle into idle
    const double resident = ResidentMiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (shown) {
        program.showMilliseconds.push_back(milliseconds);
        program.residentMiB.push_back(resident);
    }
    return shown;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char* argv[]) {
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 15;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_bench needs an X display; run it under xvfb-run\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    Program calculator{"Mirebolt", MIREBOLT_PROGRAM, "STQY Mirebolt", {}, {}};
    Program bare{"bare Qt window", BARE_WINDOW_PROGRAM, "Bare Qt window", {}, {}};
    for (int round = 0; round < rounds; ++round) {
        // Alternate the order, so that neither always runs on a machine the other has just warmed.
        Program& first = round % 2 == 0 ? calculator : bare;
        Program& second = round % 2 == 0 ? bare : calculator;
        if (!Measure(display, first) || !Measure(display, second)) {
            std::fprintf(stderr, "a window did not appear within ten seconds\n");
            return 1;
        }
    }
    XCloseDisplay(display);

    std::printf("%-16s %14s %18s   (medians of %d launches each)\n", "program", "shown after ms", "idle resident MiB",
                rounds);
    for (const Program* program : {&calculator, &bare}) {
        std::printf("%-16s %14.1f %18.1f\n", program->label, Median(program->showMilliseconds),
                    Median(program->residentMiB));
    }
    const double timeRatio = Median(calculator.showMilliseconds) / Median(bare.showMilliseconds);
    const double extraMiB = Median(calculator.residentMiB) - Median(bare.residentMiB);
    std::printf("Mirebolt takes %.2f times as long to show as the bare window and holds %+.1f MiB more.\n", timeRatio,
                extraMiB);
    return 0;
}
