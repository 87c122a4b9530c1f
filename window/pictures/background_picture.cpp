// SPDX-License-Identifier: MIT
#include "window/pictures/background_picture.h"

#include "window/pictures/bitmap_corner.h"
#include "window/pictures/bitmap_header.h"

#include <QBuffer>
#include <QImageReader>

#include <optional>

namespace window {
namespace {

// Four times the side of the largest screens made; a bitmap that claims more is no background.
constexpr std::int64_t kLargestSide = 4 * 7680;

} // namespace

// Only bitmaps are taken: the file's name says it holds one, its headers say how many pixels follow, so that a
// picture cut short is told from a whole one, and its layout lets the corner be taken without decoding the rest.
QImage DecodeBackground(const QByteArray& bytes, QSize shown) {
    const std::optional<BitmapHeader> header = ReadBitmapHeader(bytes);
    if (!header.has_value() || header->width > kLargestSide || header->height > kLargestSide) {
        return {};
    }
    const std::optional<QByteArray> corner = BitmapCorner(bytes, shown);
    if (!corner.has_value()) {
        return {};
    }
    QBuffer buffer;
    buffer.setData(*corner);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage picture;
    if (!reader.read(&picture)) {
        return {};
    }
    return picture;
}

} // namespace window
