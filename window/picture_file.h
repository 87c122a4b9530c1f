// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <filesystem>
#include <optional>

namespace window {

// The bytes of a picture file, read afresh. Only a regular file of a picture's size is read, and the window never
// waits on it for long: a pipe, a device, a file that never ends or a mount that stalls reads as no file.
std::optional<QByteArray> ReadPictureFile(const std::filesystem::path& file);

} // namespace window
