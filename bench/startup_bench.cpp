// SPDX-License-Identifier: MIT
// Starts the calculator and a bare Qt window in turn, again and again, and compares them round by round: how
// long each takes from launch until the X server maps its window and until it first draws on it, how much CPU
// time it has used by then, and how much memory it holds once idle. Then it times, in one calculator, how soon
// a click and a typed digit reach the screen.
//
//     startup_bench [ROUNDS [SETS [PROGRAM]]]
//
// runs 15 rounds in each of 2 sets unless told; PROGRAM measures another build of the calculator in its place,
// so that runs of two builds, each against the same bare window, show what a change did.
//
// Everything it starts runs on the one CPU it starts on, so that both programs meet the same machine. Without
// DISPLAY it starts an Xvfb of its own.
#include "input_to_repaint.h"
#include "launched_programs.h"
#include "x_display.h"
#include "x_watch.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using std::chrono::duration;
using Milliseconds = duration<double, std::milli>;

const Program kBare{BARE_WINDOW_PROGRAM, kBareTitle};

struct Launch {
    double shown = 0;    // ms from launch to the window being mapped
    double painted = 0;  // ms from launch to the first drawing on it
    double cpu = 0;      // ms of CPU time, all threads, up to that first drawing
    double resident = 0; // MiB once idle
};

// CPU time the process has used so far, in every thread, to the nanosecond the scheduler keeps.
double CpuMilliseconds(pid_t pid) {
    double nanoseconds = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu) {
            nanoseconds += onCpu;
        }
    }
    return nanoseconds / 1e6;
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

pid_t Start(const Program& program) {
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // the program goes with the benchmark, however that ends
        freopen("/dev/null", "w", stderr); // Qt's notes about the environment are not what is measured
        execl(program.path, program.path, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// One launch, to the window's first drawing and on into idle; then `whileIdle` runs on the window. Nothing when
// the window did not show and draw within ten seconds.
template <typename Idle>
std::optional<Launch> Measure(XWatch& watch, const Program& program, Idle whileIdle) {
    watch.DropPending();
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(10);
    const pid_t pid = Start(program);
    std::optional<Launch> launch;
    if (const std::optional<Window> window = watch.WaitForMap(program.title, deadline)) {
        const auto shown = Clock::now();
        if (const std::optional<Clock::time_point> painted = watch.WaitForDamage(*window, deadline)) {
            launch = Launch{Milliseconds(shown - start).count(), Milliseconds(*painted - start).count(),
                            CpuMilliseconds(pid), 0};
            std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // let it settle into idle
            launch->resident = ResidentMiB(pid);
            whileIdle(*window);
        }
    }
    Stop(pid);
    return launch;
}

double Quantile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const double at = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

double Median(const std::vector<double>& values) {
    return Quantile(values, 0.5);
}

struct Figure {
    const char* name;
    double Launch::*member;
};

constexpr Figure kTimes[] = {
    {"window shown, ms", &Launch::shown},
    {"first paint, ms", &Launch::painted},
    {"CPU to first paint, ms", &Launch::cpu},
};

std::vector<double> Column(const std::vector<Launch>& launches, double Launch::*member) {
    std::vector<double> column;
    for (const Launch& launch : launches) {
        column.push_back(launch.*member);
    }
    return column;
}

// The medians of both programs, and the median and quartiles of the calculator's figure over the bare window's
// in the same round.
void PrintSet(int set, const std::vector<Launch>& calculator, const std::vector<Launch>& bare) {
    std::printf("\nset %d, %zu paired rounds   %10s %10s   %s\n", set, calculator.size(), "Mirebolt", "bare Qt",
                "Mirebolt / bare: median of the rounds (quartiles)");
    for (const Figure& figure : kTimes) {
        std::vector<double> ratios;
        for (std::size_t round = 0; round < calculator.size(); ++round) {
            ratios.push_back(calculator[round].*figure.member / (bare[round].*figure.member));
        }
        std::printf("%-26s %10.1f %10.1f   %.3f (%.3f to %.3f)\n", figure.name,
                    Median(Column(calculator, figure.member)), Median(Column(bare, figure.member)), Median(ratios),
                    Quantile(ratios, 0.25), Quantile(ratios, 0.75));
    }
    const double calculatorMiB = Median(Column(calculator, &Launch::resident));
    const double bareMiB = Median(Column(bare, &Launch::resident));
    std::printf("%-26s %10.1f %10.1f   %+.1f MiB\n", "idle resident, MiB", calculatorMiB, bareMiB,
                calculatorMiB - bareMiB);
}

void PrintLatency(const char* name, const std::vector<double>& milliseconds) {
    std::printf("%-36s %6.2f ms  (quartiles %.2f to %.2f, %zu inputs)\n", name, Median(milliseconds),
                Quantile(milliseconds, 0.25), Quantile(milliseconds, 0.75), milliseconds.size());
}

// Keeps this process and all it starts on the CPU it is on now.
void StayOnThisCpu() {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(static_cast<std::size_t>(sched_getcpu()), &one);
    sched_setaffinity(0, sizeof one, &one);
}

} // namespace

int main(int argc, char* argv[]) {
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 15;
    const int sets = argc > 2 ? std::stoi(argv[2]) : 2;
    const Program calculator{argc > 3 ? argv[3] : MIREBOLT_PROGRAM, kCalculatorTitle};
    StayOnThisCpu();
    const XDisplay display;
    if (display.Get() == nullptr) {
        std::fprintf(stderr, "startup_bench needs an X display, or Xvfb to start one\n");
        return 2;
    }
    XWatch watch(display.Get());
    if (!watch.Usable()) {
        std::fprintf(stderr, "startup_bench needs the X server's Damage extension\n");
        return 2;
    }
    const auto nothing = [](Window) {};
    for (int set = 1; set <= sets; ++set) {
        std::vector<Launch> calculatorLaunches;
        std::vector<Launch> bareLaunches;
        for (int round = 0; round < rounds; ++round) {
            // Alternate the order, so that neither always runs on a machine the other has just warmed.
            const bool calculatorFirst = round % 2 == 0;
            const std::optional<Launch> first = Measure(watch, calculatorFirst ? calculator : kBare, nothing);
            const std::optional<Launch> second = Measure(watch, calculatorFirst ? kBare : calculator, nothing);
            if (!first.has_value() || !second.has_value()) {
                std::fprintf(stderr, "a window did not show and draw within ten seconds\n");
                return 1;
            }
            calculatorLaunches.push_back(calculatorFirst ? *first : *second);
            bareLaunches.push_back(calculatorFirst ? *second : *first);
        }
        PrintSet(set, calculatorLaunches, bareLaunches);
    }

    InputToRepaint latency;
    Measure(watch, calculator,
            [&](Window window) { latency = MeasureInputToRepaint(watch, window, std::max(rounds, 15)); });
    std::printf("\ninput to the window's first drawing, in one Mirebolt\n");
    PrintLatency("click on Run Battle Simulation", latency.clickMilliseconds);
    PrintLatency("digit typed into a number field", latency.digitMilliseconds);
    PrintLatency("Ctrl+B switching the picture on", latency.switchOnMilliseconds);
    return latency.clickMilliseconds.empty() || latency.digitMilliseconds.empty() ||
                   latency.switchOnMilliseconds.empty()
               ? 1
               : 0;
}
