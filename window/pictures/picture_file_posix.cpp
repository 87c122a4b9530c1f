// SPDX-License-Identifier: MIT
#include "window/pictures/picture_passes.h"
#include "window/pictures/picture_reading.h"
#include "window/platform/readable_by.h"

#include <array>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace window {
namespace {

using Clock = std::chrono::steady_clock;
using picture_reader::Stamp;

// Both times are wall-clock times, and the distance counts on either side: with kStillFor at 100
// ms, a change 40 ms before or after the reading began is too close, one exactly 100 ms away is
// not.
bool ChangedAround(const timespec& changed, const timespec& read) {
    const auto time = [](const timespec& point) {
        return std::chrono::seconds(point.tv_sec) + std::chrono::nanoseconds(point.tv_nsec);
    };
    const auto apart = time(changed) - time(read);
    return apart > -kStillFor && apart < kStillFor;
}

// The reader lies beside the calculator's own program.
std::string ReaderProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path() / MIREBOLT_PICTURE_READER).string();
}

// Starts the reader of `file`, its output into `out`: its process, or -1. The reader is killed when this thread
// ends, however the calculator ends: one held by a stalled mount would otherwise live on by itself until the mount
// answers, or for good; a mount whose reads can be interrupted lets it go at once.
pid_t StartReader(const std::string& program, const std::filesystem::path& file, int out) {
    const std::string path = file.string();
    char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()), nullptr};
    char* const environment[] = {nullptr};
    const pid_t calculator = ::getpid();
    const pid_t reader = ::fork();
    if (reader == 0) {
        // Only calls that are safe between fork and exec in a program with threads.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != calculator || ::dup2(out, STDOUT_FILENO) < 0) {
            ::_exit(127);
        }
        ::execve(program.c_str(), arguments, environment);
        ::_exit(127);
    }
    return reader;
}

// The reader's output as it comes, up to the deadline.
class ReaderOutput {
public:
    ReaderOutput(int in, Clock::time_point deadline) : in_(in), deadline_(deadline) {}

    // Fills exactly `size` bytes or fails: a pipe may hand over a stamp or a piece in several
    // parts, and the deadline holds for each of them.
    bool Take(void* into, std::size_t size) {
        auto* at = static_cast<char*>(into);
        while (size > 0) {
            if (!ReadableBy(in_, deadline_)) {
                return false;
            }
            const ssize_t count = ::read(in_, at, size);
            if (count <= 0) {
                return false; // the reader ended before its output did
            }
            at += count;
            size -= static_cast<std::size_t>(count);
        }
        return true;
    }

    // One pass of pieces: appended to `bytes`, or compared with them.
    bool Pass(QByteArray& bytes, bool compare) {
        qsizetype at = 0;
        std::array<char, 65536> piece{};
        for (;;) {
            std::uint32_t length = 0;
            // The length is checked before it is used, since it decides how much is written into
            // `piece`.
            if (!Take(&length, sizeof length) || length > piece.size()) {
                return false;
            }
            if (length == 0) {
                // A second pass that ends early has matched so far, so the lengths must agree too:
                // 4000 bytes against 5000 is a difference.
                return !compare || at == bytes.size();
            }
            // The stamp's size was checked before the bytes were read, and a file that grows
            // meanwhile could still run past the limit.
            if (!Take(piece.data(), length) || at + length > kLargestPicture) {
                return false;
            }
            if (compare) {
                if (at + length > bytes.size() || std::memcmp(bytes.constData() + at, piece.data(), length) != 0) {
                    return false;
                }
            } else {
                bytes.append(piece.data(), length);
            }
            at += length;
        }
    }

private:
    int in_;
    Clock::time_point deadline_;
};

// Whether three stamps of a read agree, and the file was not changed around the time the read began.
bool HeldStill(const Stamp& first, const Stamp& second, const Stamp& third, const timespec& began) {
    return first == second && second == third && !ChangedAround(third.changed, began);
}

// A calculator copied without its reader reads the file itself, as the reader would, on its loading thread: a
// mount that stalls then holds that thread alone, never the window's, though past the deadline.
Reading ReadInThread(const std::filesystem::path& file, const timespec& began, QByteArray& bytes) {
    const int in = picture_reader::OpenPicture(file.c_str());
    if (in < 0) {
        return Reading::Failed;
    }
    std::array<Stamp, 3> stamps{};
    std::size_t stamped = 0;
    qsizetype at = 0; // in the second pass, how much of the first it has matched
    bool differs = false;
    bytes.clear();
    const bool whole = picture_reader::ReadPasses(
        in,
        [&](const Stamp& stamp) {
            stamps[stamped++] = stamp;
            // The third stamp ends the second pass: one shorter than the first means the file changed.
            differs = stamped == 3 && at != bytes.size();
            return !differs;
        },
        [&](const char* part, std::size_t size) {
            const auto length = static_cast<qsizetype>(size);
            if (stamped == 1) {
                bytes.append(part, length);
                return bytes.size() <= kLargestPicture;
            }
            differs = at + length > bytes.size() || std::memcmp(bytes.constData() + at, part, size) != 0;
            at += length;
            return !differs;
        });
    ::close(in);
    if (differs) {
        return Reading::Changed;
    }
    if (!whole) {
        return Reading::Failed;
    }
    return HeldStill(stamps[0], stamps[1], stamps[2], began) ? Reading::Done : Reading::Changed;
}

} // namespace

Reading ReadOnce(const std::filesystem::path& file, Clock::time_point deadline, QByteArray& bytes) {
    timespec began{};
    ::clock_gettime(CLOCK_REALTIME, &began);
    const std::string program = ReaderProgram();
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) {
        return ReadInThread(file, began, bytes);
    }
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return Reading::Failed;
    }
    const pid_t reader = StartReader(program, file, pipeEnds[1]);
    ::close(pipeEnds[1]);
    if (reader < 0) {
        ::close(pipeEnds[0]);
        return Reading::Failed;
    }
    ReaderOutput output(pipeEnds[0], deadline);
    Stamp first{}, second{}, third{};
    bytes.clear();
    const bool whole =
        output.Take(&first, sizeof first) && output.Pass(bytes, false) && output.Take(&second, sizeof second);
    const bool same = whole && output.Pass(bytes, true) && output.Take(&third, sizeof third);
    ::close(pipeEnds[0]);
    ::kill(reader, SIGKILL); // one that is still reading stops at once, unless the mount holds it
    ::waitpid(reader, nullptr, 0);
    if (!whole) {
        return Reading::Failed;
    }
    return same && HeldStill(first, second, third, began) ? Reading::Done : Reading::Changed;
}

} // namespace window
