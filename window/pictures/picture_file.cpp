// SPDX-License-Identifier: MIT
#include "window/pictures/picture_file.h"

#include "window/pictures/picture_reading.h"

#include <thread>

namespace window {
namespace {

// Reads that find the file changing each time give up after this many.
constexpr int kReadings = 3;

} // namespace

std::optional<QByteArray> ReadPictureFile(const std::filesystem::path& file,
                                          std::chrono::steady_clock::time_point deadline) {
    QByteArray bytes;
    for (int reading = 0; reading < kReadings && std::chrono::steady_clock::now() < deadline; ++reading) {
        switch (ReadOnce(file, deadline, bytes)) {
        case Reading::Done:
            return bytes;
        case Reading::Failed:
            return std::nullopt;
        case Reading::Changed:
            std::this_thread::sleep_for(kStillFor); // a writer that pauses may be done by then
            break;
        }
    }
    return std::nullopt;
}

} // namespace window
