// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace window {

// The part of the picture in a bitmap file that the window shows, its top left corner at most `shown` in size, and
// decoded at no more than that size. A null image when the bytes hold no bitmap, only part of one, or one whose
// declared size is far beyond any screen.
QImage DecodeBackground(const QByteArray& bytes, QSize shown);

} // namespace window
