// SPDX-License-Identifier: MIT
#include "window/built_in_picture.h"

#include <QResource>
#include <QtEndian>

#include <array>
#include <cstring>

namespace window {
namespace {

constexpr qsizetype kFileHeaderSize = 14;
constexpr qsizetype kInfoHeaderSize = 40;
constexpr int kColours = 16;

template <typename Number>
Number Read(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<Number>(bytes.constData() + at);
}

} // namespace

QImage BuiltInPicture(const QString& resource) {
    const QByteArray bytes = QResource(resource).uncompressedData();
    constexpr qsizetype kPaletteAt = kFileHeaderSize + kInfoHeaderSize;
    if (bytes.size() < kPaletteAt + kColours * 4 || !bytes.startsWith("BM") ||
        Read<quint32>(bytes, kFileHeaderSize) != kInfoHeaderSize || Read<quint16>(bytes, 28) != 4 ||
        Read<quint32>(bytes, 30) != 0) {
        return {};
    }
    const qint32 width = Read<qint32>(bytes, 18);
    const qint32 height = Read<qint32>(bytes, 22); // positive: the rows are stored bottom-up
    const qsizetype pixelsAt = Read<quint32>(bytes, 10);
    const qsizetype rowBytes = (qsizetype{width} * 4 + 31) / 32 * 4;
    // The project's pictures are of even widths, so that each byte holds two whole pixels.
    if (width <= 0 || width % 2 != 0 || height <= 0 || pixelsAt + rowBytes * height > bytes.size()) {
        return {};
    }

    // Straight to the screen's pixel format, so that showing it needs no further conversion.
    std::array<QRgb, kColours> colours{};
    for (int index = 0; index < kColours; ++index) {
        const auto* entry = reinterpret_cast<const uchar*>(bytes.constData() + kPaletteAt + index * 4); // B, G, R, 0
        colours[static_cast<std::size_t>(index)] = qRgb(entry[2], entry[1], entry[0]);
    }
    // A byte holds two pixels, the left one in its high half; with a table of all 256 pairs a row is a run of copies.
    std::array<std::array<QRgb, 2>, 256> pairs{};
    for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
        pairs[pair] = {colours[pair >> 4], colours[pair & 0x0FU]};
    }
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uchar*>(bytes.constData() + pixelsAt + rowBytes * (height - 1 - y));
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; x += 2) {
            std::memcpy(line + x, pairs[row[x / 2]].data(), sizeof(pairs[0]));
        }
    }
    return picture;
}

} // namespace window
