// SPDX-License-Identifier: MIT
#include "window/pictures/picture_reading.h"
#include "window/platform/readable_by.h"

#include <array>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace window {
namespace {

using Clock = std::chrono::steady_clock;

// What tells one state of a file from another, as fstat gives it.
struct Stamp {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;
};

bool ChangedAround(const timespec& changed, const timespec& read) {
    const auto time = [](const timespec& point) {
        return std::chrono::seconds(point.tv_sec) + std::chrono::nanoseconds(point.tv_nsec);
    };
    const auto apart = time(changed) - time(read);
    return apart > -kStillFor && apart < kStillFor;
}

bool operator==(const Stamp& one, const Stamp& other) {
    return one.device == other.device && one.inode == other.inode && one.size == other.size &&
           one.modified.tv_sec == other.modified.tv_sec && one.modified.tv_nsec == other.modified.tv_nsec &&
           one.changed.tv_sec == other.changed.tv_sec && one.changed.tv_nsec == other.changed.tv_nsec;
}

// The reader process. It has only the thread that forked it, so it makes system calls and nothing else: no heap, no
// locks. It writes the file's stamp, the bytes, the stamp again, the bytes a second time and the stamp a third
// time, the bytes in pieces that each say their length, with an empty piece after each pass.
[[noreturn]] void BeTheReader(const char* file, int out) {
    const auto send = [out](const void* data, std::size_t size) {
        const auto* at = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t written = ::write(out, at, size);
            if (written <= 0) {
                ::_exit(1); // the window stopped waiting
            }
            at += written;
            size -= static_cast<std::size_t>(written);
        }
    };
    // Opening without blocking keeps a pipe swapped in after the look harmless.
    const int in = ::open(file, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const auto stamp = [in, &send] {
        struct stat info {};
        if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLargestPicture) {
            ::_exit(1);
        }
        const Stamp now{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
        send(&now, sizeof now);
    };
    if (in < 0) {
        ::_exit(1);
    }
    char piece[65536];
    stamp();
    for (int pass = 0; pass < 2; ++pass) {
        off_t at = 0;
        for (;;) {
            const ssize_t count = ::pread(in, piece, sizeof piece, at);
            if (count < 0) {
                ::_exit(1);
            }
            const auto length = static_cast<std::uint32_t>(count);
            send(&length, sizeof length);
            if (count == 0) {
                break;
            }
            send(piece, static_cast<std::size_t>(count));
            at += count;
        }
        stamp();
    }
    ::_exit(0);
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
    const pid_t reader = ::fork();
    if (reader == 0) {
        ::close(pipeEnds[0]);
        BeTheReader(file.c_str(), pipeEnds[1]);
    }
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
