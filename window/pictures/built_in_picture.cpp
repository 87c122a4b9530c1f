// SPDX-License-Identifier: MIT
#include "window/pictures/built_in_picture.h"

#include "window/pictures/bitmap_header.h"

#include <QResource>

#include <array>
#include <cstring>
#include <optional>

namespace window {
namespace {

constexpr int kColours = 16;

} // namespace

QImage BuiltInPicture(const QString& resource) {
    const QByteArray bytes = QResource(resource).uncompressedData();
    const std::optional<BitmapHeader> header = ReadBitmapHeader(bytes);
    // The project's pictures are of even widths, so that each byte holds two whole pixels.
    if (!header.has_value() || header->bits != 4 || header->compression != kRgb || !header->bottomUp ||
        header->width % 2 != 0 || header->paletteAt + kColours * 4 > bytes.size()) {
        return {};
    }
    const int width = static_cast<int>(header->width);
    const int height = static_cast<int>(header->height);
    const qsizetype rowBytes = (qsizetype{width} * 4 + 31) / 32 * 4;
    if (header->pixelsAt + rowBytes * height > bytes.size()) {
        return {};
    }

    // Straight to the screen's pixel format, so that showing it needs no further conversion.
    std::array<QRgb, kColours> colours{};
    for (int index = 0; index < kColours; ++index) {
        const auto* entry =
            reinterpret_cast<const uchar*>(bytes.constData() + header->paletteAt + index * 4); // B, G, R, 0
        colours[static_cast<std::size_t>(index)] = qRgb(entry[2], entry[1], entry[0]);
    }
    // A byte holds two pixels, the left one in its high half; with a table of all 256 pairs a row is a run of copies.
    std::array<std::array<QRgb, 2>, 256> pairs{};
    for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
        pairs[pair] = {colours[pair >> 4], colours[pair & 0x0FU]};
    }
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uchar*>(bytes.constData() + header->pixelsAt + rowBytes * (height - 1 - y));
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; x += 2) {
            std::memcpy(line + x, pairs[row[x / 2]].data(), sizeof(pairs[0]));
        }
    }
    return picture;
}

} // namespace window
