// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>

#include <filesystem>
#include <memory>

namespace window {

// Loads the background file on a thread of its own, reading and decoding alike, while the window goes on painting
// and answering the desktop; the player's input waits for the answer, as it would for any command. One load at a
// time: a switch-on while the last load is still stuck fails at once.
class PictureLoader {
public:
    // A stalled file system counts as no file after this long; a local file of a picture's size reads in far less.
    static constexpr int kLongestReadMs = 2000;

    // The part of the picture that is shown, or a null image when the file could not be had or holds none.
    QImage Load(const std::filesystem::path& file, QSize shown);

private:
    struct Job;

    std::shared_ptr<Job> last_;
};

} // namespace window
