// SPDX-License-Identifier: MIT
#include "window/picture_file.h"

#include <QEventLoop>
#include <QTimer>

#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace window {
namespace {

// A picture of the window is tens of kilobytes; anything past this is no background.
constexpr qsizetype kLargestPicture = qsizetype{64} * 1024 * 1024;
// A local file of a picture's size reads in far less; a file system that takes longer has stalled.
constexpr int kLongestWaitMs = 2000;

#ifndef _WIN32
std::optional<QByteArray> ReadRegularFile(const std::filesystem::path& file) {
    // Looking first spares a device the open; opening without blocking keeps a pipe swapped in meanwhile harmless.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    const std::unique_ptr<const int, void (*)(const int*)> closer(&descriptor, [](const int* open) { ::close(*open); });
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLargestPicture) {
        return std::nullopt;
    }
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, chunk, sizeof chunk);
        if (count == 0) {
            return bytes;
        }
        if (count < 0 || bytes.size() + count > kLargestPicture) {
            return std::nullopt; // unreadable, or it grew past a picture's size (a file that never ends)
        }
        bytes.append(chunk, static_cast<qsizetype>(count));
    }
}
#else
std::optional<QByteArray> ReadRegularFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    QByteArray bytes;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        if (bytes.size() + in.gcount() > kLargestPicture) {
            return std::nullopt;
        }
        bytes.append(chunk, static_cast<qsizetype>(in.gcount()));
    }
    return in.eof() ? std::optional<QByteArray>(bytes) : std::nullopt;
}
#endif

// What the reading thread hands back; it outlives the wait when the file system stalls. The thread wakes the
// waiting loop, if it still waits, under the same lock under which the loop stops waiting.
struct Reading {
    std::mutex mutex;
    std::optional<QByteArray> bytes;
    QEventLoop* waiting = nullptr;
};

} // namespace

std::optional<QByteArray> ReadPictureFile(const std::filesystem::path& file) {
    auto reading = std::make_shared<Reading>();
    QEventLoop loop;
    reading->waiting = &loop;
    std::thread([reading, file] {
        std::optional<QByteArray> bytes = ReadRegularFile(file);
        const std::lock_guard lock(reading->mutex);
        reading->bytes = std::move(bytes);
        if (reading->waiting != nullptr) {
            QMetaObject::invokeMethod(reading->waiting, &QEventLoop::quit, Qt::QueuedConnection);
        }
    }).detach();

    // The window keeps painting and answering the desktop meanwhile; the player's input waits for the answer.
    QTimer::singleShot(kLongestWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    const std::lock_guard lock(reading->mutex);
    reading->waiting = nullptr; // a read that ends later wakes nobody and its bytes are dropped
    return std::move(reading->bytes);
}

} // namespace window
