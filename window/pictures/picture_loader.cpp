// SPDX-License-Identifier: MIT
#include "window/pictures/picture_loader.h"

#include "window/pictures/background_picture.h"
#include "window/pictures/picture_file.h"

#include <QDebug>
#include <QEventLoop>
#include <QTimer>

#include <mutex>
#include <system_error>
#include <thread>

namespace window {
namespace {

// Decoding the shown part of a picture takes milliseconds; this is room for a loaded machine.
constexpr int kLongestDecodeMs = 500;

} // namespace

// What the loading thread hands back; it outlives the wait when the file system stalls. The thread wakes the
// waiting loop, if it still waits, under the same lock under which the loop stops waiting.
struct PictureLoader::Job {
    std::mutex mutex;
    QImage picture;
    bool done = false;
    QEventLoop* waiting = nullptr;
};

QImage PictureLoader::Load(const std::filesystem::path& file, QSize shown) {
    if (last_ != nullptr) {
        const std::lock_guard lock(last_->mutex);
        if (!last_->done) {
            return {};
        }
    }
    auto job = std::make_shared<Job>();
    last_ = job;
    QEventLoop loop;
    job->waiting = &loop;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongestReadMs);
    try {
        std::thread([job, file, shown, deadline] {
            const std::optional<QByteArray> bytes = ReadPictureFile(file, deadline);
            QImage picture = bytes.has_value() ? DecodeBackground(*bytes, shown) : QImage();
            const std::lock_guard lock(job->mutex);
            job->picture = std::move(picture);
            job->done = true;
            if (job->waiting != nullptr) {
                QMetaObject::invokeMethod(job->waiting, &QEventLoop::quit, Qt::QueuedConnection);
            }
        }).detach();
    } catch (const std::system_error&) {
        job->done = true; // no thread to be had: no file either, and the next switch-on tries again
        return {};
    }

    QTimer::singleShot(kLongestReadMs + kLongestDecodeMs, &loop, &QEventLoop::quit);
    // The player's input is let through, to the window's own keeping of it: held back in the window system
    // instead, on Windows it reached the message box that follows a failed read, and was lost.
    loop.exec();
    const std::lock_guard lock(job->mutex);
    job->waiting = nullptr; // a load that ends later wakes nobody, and its picture is dropped
    const QImage picture = job->done ? job->picture : QImage();
    if (picture.isNull() && std::chrono::steady_clock::now() >= deadline) {
        // The player sees the same message as for a missing file; the log tells a file system that stalled.
        qWarning("The background file was not read within %d ms; it is taken as missing.", kLongestReadMs);
    }
    return picture;
}

} // namespace window
