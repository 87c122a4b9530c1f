// SPDX-License-Identifier: MIT
#include "window/whole_picture.h"

#include "window/bitmap_header.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>
#include <optional>

namespace window {
namespace {

// Walks run-length encoded rows up to their end-of-picture mark; cut-off data never reaches it.
bool RunsReachTheEnd(const QByteArray& bytes, qsizetype at, bool fourBit) {
    const auto byte = [&bytes](qsizetype index) { return static_cast<unsigned char>(bytes[index]); };
    while (at + 1 < bytes.size()) {
        const unsigned count = byte(at);
        const unsigned code = byte(at + 1);
        at += 2;
        if (count > 0) {
            continue; // a run of one colour
        }
        if (code == 1) {
            return true; // end of the picture
        }
        if (code == 2) {
            at += 2; // a jump
        } else if (code > 2) {
            const qsizetype literal = fourBit ? (code + 1) / 2 : code;
            at += literal + (literal % 2); // pixels as they stand, padded to a whole word
        }
    }
    return false;
}

// Whether a bitmap file holds all the pixel data its headers declare.
bool HoldsAllItsPixels(const QByteArray& bytes) {
    const std::optional<BitmapHeader> header = ReadBitmapHeader(bytes);
    if (!header.has_value() || header->pixelsAt > bytes.size()) {
        return false;
    }
    switch (header->compression) {
    case kRgb:
    case kBitFields:
    case kAlphaBitFields: {
        const std::int64_t rowBytes = (header->width * header->bits + 31) / 32 * 4;
        return rowBytes > 0 && header->height <= (bytes.size() - header->pixelsAt) / rowBytes;
    }
    case kRle8:
    case kRle4:
        return RunsReachTheEnd(bytes, header->pixelsAt, header->compression == kRle4);
    default:
        return false; // a picture in another format inside, which cannot be told whole
    }
}

} // namespace

// Only the formats whose completeness can be told are taken: a bitmap, whose headers say how many pixels follow,
// and a PNG, which ends with its closing chunk. A JPEG, GIF or XBM cut short would show grey, black or white where
// its data is missing, so none of them is taken, even whole.
QImage DecodeWholePicture(const QByteArray& bytes) {
    static const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray kPngEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    const char* format = nullptr;
    if (bytes.startsWith("BM") && HoldsAllItsPixels(bytes)) {
        format = "bmp";
    } else if (bytes.startsWith(kPngSignature) && bytes.endsWith(kPngEnd)) {
        format = "png";
    } else {
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    QImage picture;
    if (!reader.read(&picture)) {
        return {};
    }
    return picture;
}

} // namespace window
