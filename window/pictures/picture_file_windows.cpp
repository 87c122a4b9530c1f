// SPDX-License-Identifier: MIT
#include "window/pictures/picture_reading.h"

#include <cstdint>
#include <optional>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace window {
namespace {

using Clock = std::chrono::steady_clock;

// The system's own calls, not the C library's: a read that a hung share never ends holds no lock of the library's,
// which the program's end would wait for.
class OpenFile {
public:
    explicit OpenFile(HANDLE handle) : handle_(handle) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// What tells one state of a file from another: which file it is, its size and when it was last written.
struct Stamp {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    DWORD sizeHigh = 0;
    DWORD sizeLow = 0;
    FILETIME written{};
};

bool operator==(const Stamp& one, const Stamp& other) {
    return one.volume == other.volume && one.indexHigh == other.indexHigh && one.indexLow == other.indexLow &&
           one.sizeHigh == other.sizeHigh && one.sizeLow == other.sizeLow &&
           ::CompareFileTime(&one.written, &other.written) == 0;
}

// A regular file of a picture's size, stamped; none for anything else.
std::optional<Stamp> StampOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    const auto size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > static_cast<std::uint64_t>(kLargestPicture)) {
        return std::nullopt;
    }
    return Stamp{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow,
                 info.nFileSizeHigh,        info.nFileSizeLow,   info.ftLastWriteTime};
}

std::int64_t Ticks(const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

bool ChangedAround(const FILETIME& written, const FILETIME& read) {
    constexpr std::int64_t kTicksPerMs = 10'000; // file times count in 100 ns
    const std::int64_t apart = Ticks(written) - Ticks(read);
    const std::int64_t still = kStillFor.count() * kTicksPerMs;
    return apart > -still && apart < still;
}

} // namespace

// The file is opened sharing reads alone: while it is open here no one can write, rename or delete it, and one that
// is being written cannot be opened, which counts as a change. The stamps around the read tell a file swapped in
// between the open and the look.
Reading ReadOnce(const std::filesystem::path& file, Clock::time_point deadline, QByteArray& bytes) {
    FILETIME began{};
    ::GetSystemTimeAsFileTime(&began);
    const OpenFile in(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (in.get() == INVALID_HANDLE_VALUE) {
        return ::GetLastError() == ERROR_SHARING_VIOLATION ? Reading::Changed : Reading::Failed;
    }
    const std::optional<Stamp> before = StampOf(in.get());
    if (!before.has_value()) {
        return Reading::Failed;
    }
    bytes.clear();
    char piece[65536];
    for (;;) {
        DWORD count = 0;
        // Past the deadline nobody waits for the bytes: a share that answers late costs no more reads.
        if (!::ReadFile(in.get(), piece, sizeof piece, &count, nullptr) || Clock::now() > deadline) {
            return Reading::Failed;
        }
        if (count == 0) {
            break;
        }
        if (bytes.size() + count > kLargestPicture) {
            return Reading::Failed;
        }
        bytes.append(piece, static_cast<qsizetype>(count));
    }
    const std::optional<Stamp> after = StampOf(in.get());
    if (!after.has_value()) {
        return Reading::Failed;
    }
    return *before == *after && !ChangedAround(after->written, began) ? Reading::Done : Reading::Changed;
}

} // namespace window
