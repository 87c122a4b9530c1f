// SPDX-License-Identifier: MIT
#include "window/whole_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>

namespace window {
namespace {

enum BitmapCompression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

template <typename Value>
Value Field(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<Value>(bytes.constData() + at);
}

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
    constexpr qsizetype kFileHeader = 14;
    if (bytes.size() < kFileHeader + 12) {
        return false;
    }
    const auto pixelsAt = static_cast<qsizetype>(Field<std::uint32_t>(bytes, 10));
    const auto infoSize = Field<std::uint32_t>(bytes, kFileHeader);
    std::int64_t width = 0;
    std::int64_t height = 0;
    unsigned bits = 0;
    std::uint32_t compression = kRgb;
    if (infoSize == 12) { // the old OS/2 header
        width = Field<std::uint16_t>(bytes, 18);
        height = Field<std::uint16_t>(bytes, 20);
        bits = Field<std::uint16_t>(bytes, 24);
    } else if (infoSize >= 40 && bytes.size() >= kFileHeader + 40) {
        width = Field<std::int32_t>(bytes, 18);
        height = std::llabs(Field<std::int32_t>(bytes, 22));
        bits = Field<std::uint16_t>(bytes, 28);
        compression = Field<std::uint32_t>(bytes, 30);
    } else {
        return false;
    }
    if (width <= 0 || height <= 0 || pixelsAt > bytes.size()) {
        return false;
    }
    switch (compression) {
    case kRgb:
    case kBitFields:
    case kAlphaBitFields: {
        const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
        return rowBytes > 0 && height <= (bytes.size() - pixelsAt) / rowBytes;
    }
    case kRle8:
    case kRle4:
        return RunsReachTheEnd(bytes, pixelsAt, compression == kRle4);
    default:
        return true; // a picture in another format inside: its own reader judges it
    }
}

} // namespace

QImage DecodeWholePicture(const QByteArray& bytes) {
    if (bytes.startsWith("BM") && !HoldsAllItsPixels(bytes)) {
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage picture;
    if (!reader.read(&picture)) {
        return {};
    }
    return picture;
}

} // namespace window
