// SPDX-License-Identifier: MIT
// Counts the instructions that the calculator and a bare Qt window run from launch to the end of their first
// drawing, on X11 and on Wayland, side by side in one run: a count does not depend on how busy the machine is, as
// times do. Each program runs under callgrind, which writes the count when the window's first picture has been
// handed to the display server. Wayland is Weston twice: headless, with no keyboard, and in a window of the X
// server, whose keyboard it offers its programs: a Wayland program compiles the keymap the compositor sends,
// where an X program is handed the server's.
//
//     startup_instructions [ROUNDS [PROGRAM]]
//
// runs one round unless told; PROGRAM measures another build of the calculator in its place. Without DISPLAY it
// starts an Xvfb of its own.
#include "launched_programs.h"
#include "x_display.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Environment = std::vector<std::pair<const char*, std::string>>;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kLaunchBound{120}; // valgrind slows start-up down some fifty times

// Weston with no panel, no animation and no input method of its own.
constexpr const char* kWestonConfig = "[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-image=\n"
                                      "animation=none\nclose-animation=none\nstartup-animation=none\n"
                                      "focus-animation=none\n[input-method]\npath=\n";

// A folder of its own under TMPDIR, gone with this.
class Folder {
public:
    Folder() {
        const char* parent = std::getenv("TMPDIR");
        std::string name =
            std::string(parent != nullptr && *parent != '\0' ? parent : "/tmp") + "/mirebolt-count-XXXXXX";
        path_ = mkdtemp(name.data()) != nullptr ? name : "";
    }
    ~Folder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

pid_t Spawn(const std::vector<std::string>& command, const Environment& env) {
    std::fflush(stdout); // what is printed so far, once
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM); // Weston and the programs go with the benchmark, however that ends
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr); // the toolkit's and valgrind's notes are not what is measured
        for (const auto& [name, value] : env) {
            setenv(name, value.c_str(), 1);
        }
        std::vector<char*> arguments;
        for (const std::string& argument : command) {
            arguments.push_back(const_cast<char*>(argument.c_str()));
        }
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

bool Running(pid_t pid) {
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

// Waits until the file is there, while the process runs and the deadline has not passed.
bool WaitForFile(const fs::path& file, pid_t pid, Clock::time_point deadline) {
    while (!fs::exists(file)) {
        if (!Running(pid) || Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Weston with the given backend, until this goes; its programs' environment once it takes them.
class Weston {
public:
    explicit Weston(const char* backend) {
        fs::create_directory(runtime_);
        fs::permissions(runtime_, fs::perms::owner_all);
        std::ofstream(folder_.Path() / "weston.ini") << kWestonConfig;
        pid_ = Spawn({"weston", std::string("--backend=") + backend, "--use-pixman", "--width=640", "--height=480",
                      "--socket=wayland-count", "--config=" + (folder_.Path() / "weston.ini").string()},
                     {{"XDG_RUNTIME_DIR", runtime_.string()}});
        ready_ = WaitForFile(runtime_ / "wayland-count", pid_, Clock::now() + std::chrono::seconds(30));
    }
    ~Weston() { Stop(pid_); }
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    bool Ready() const { return ready_; }
    Environment ProgramEnvironment() const {
        return {{"QT_QPA_PLATFORM", "wayland"},
                {"XDG_RUNTIME_DIR", runtime_.string()},
                {"WAYLAND_DISPLAY", (runtime_ / "wayland-count").string()}};
    }

private:
    Folder folder_;
    fs::path runtime_ = folder_.Path() / "runtime";
    pid_t pid_ = 0;
    bool ready_ = false;
};

// The instructions a callgrind dump counts.
std::optional<double> CountIn(const fs::path& file) {
    std::ifstream profile(file);
    for (std::string line; std::getline(profile, line);) {
        if (line.rfind("summary:", 0) == 0) {
            return std::stod(line.substr(8));
        }
    }
    return std::nullopt;
}

// One launch under callgrind, to the end of the first flush of the window's picture to the display server, which
// callgrind writes as the first of its dumps. A dump under way is finished before the program is stopped.
std::optional<double> Count(const Program& program, const Environment& env) {
    const Folder folder;
    const pid_t pid = Spawn({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + (folder.Path() / "%p").string(),
                             "--dump-after=QBackingStore::flush*", program.path},
                            env);
    const fs::path firstFlush = folder.Path() / (std::to_string(pid) + ".1");
    const bool flushed = WaitForFile(firstFlush, pid, Clock::now() + kLaunchBound);
    Stop(pid);
    return flushed ? CountIn(firstFlush) : std::nullopt;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Platform {
    const char* name;
    Environment env;
};

} // namespace

int main(int argc, char* argv[]) {
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 1;
    const Program programs[] = {{argc > 2 ? argv[2] : MIREBOLT_PROGRAM, kCalculatorTitle},
                                {BARE_WINDOW_PROGRAM, kBareTitle}};
    const XDisplay display;
    const Weston headless("headless-backend.so");
    const Weston windowed("x11-backend.so");
    if (display.Get() == nullptr || !headless.Ready() || !windowed.Ready()) {
        std::fprintf(stderr, "startup_instructions needs an X display (or Xvfb to start one) and Weston\n");
        return 2;
    }
    const Platform platforms[] = {{"X11", {{"QT_QPA_PLATFORM", "xcb"}}},
                                  {"Weston", headless.ProgramEnvironment()},
                                  {"Weston+keys", windowed.ProgramEnvironment()}};
    std::printf("%-16s %12s %12s %12s   %s\n", "to first paint", "X11", "Weston", "Weston+keys",
                "over X11: Weston, Weston+keys");
    for (const Program& program : programs) {
        std::vector<double> medians;
        for (const Platform& platform : platforms) {
            std::vector<double> counts;
            for (int round = 0; round < rounds; ++round) {
                const std::optional<double> count = Count(program, platform.env);
                if (!count.has_value()) {
                    std::fprintf(stderr, "%s drew no window on %s under callgrind\n", program.title, platform.name);
                    return 1;
                }
                counts.push_back(*count);
            }
            medians.push_back(Median(counts));
        }
        std::printf("%-16s %11.1fM %11.1fM %11.1fM   %.3f, %.3f\n", program.title, medians[0] / 1e6, medians[1] / 1e6,
                    medians[2] / 1e6, medians[1] / medians[0], medians[2] / medians[0]);
    }
    return 0;
}
