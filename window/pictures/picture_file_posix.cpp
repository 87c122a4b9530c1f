// SPDX-License-Identifier: MIT
#include "window/pictures/picture_reader.h"
#include "window/pictures/picture_reading.h"
#include "window/platform/readable_by.h"

#include <array>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace window {
namespace {

using Clock = std::chrono::steady_clock;
using picture_reader::Stamp;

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

// Starts the reader of `file`, its output into `out`: its process, or -1.
pid_t StartReader(const std::filesystem::path& file, int out) {
    const std::string program = ReaderProgram();
    const std::string path = file.string();
    posix_spawn_file_actions_t actions;
    if (program.empty() || posix_spawn_file_actions_init(&actions) != 0) {
        return -1;
    }
    pid_t reader = -1;
    char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()), nullptr};
    char* const environment[] = {nullptr};
    if (posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO) != 0 ||
        posix_spawn(&reader, program.c_str(), &actions, nullptr, arguments, environment) != 0) {
        reader = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return reader;
}

// The reader's output as it comes, up to the deadline.
class ReaderOutput {
public:
    ReaderOutput(int in, Clock::time_point deadline) : in_(in), deadline_(deadline) {}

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
            if (!Take(&length, sizeof length) || length > piece.size()) {
                return false;
            }
            if (length == 0) {
                return !compare || at == bytes.size();
            }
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

} // namespace

Reading ReadOnce(const std::filesystem::path& file, Clock::time_point deadline, QByteArray& bytes) {
    timespec began{};
    ::clock_gettime(CLOCK_REALTIME, &began);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return Reading::Failed;
    }
    const pid_t reader = StartReader(file, pipeEnds[1]);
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
    const bool still = same && first == second && second == third && !ChangedAround(third.changed, began);
    return still ? Reading::Done : Reading::Changed;
}

} // namespace window
