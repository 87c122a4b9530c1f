// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

namespace window {

// A bitmap file of the top left corner of the picture in a bitmap file, at most `corner` in size, which costs only
// that corner's pixels to decode. Run-length encoded pixels come out as a plain 8-bit bitmap with the same colours.
// None when the file does not hold every pixel its headers declare: rows missing, or runs that never reach their
// end mark.
std::optional<QByteArray> BitmapCorner(const QByteArray& bytes, QSize corner);

} // namespace window
