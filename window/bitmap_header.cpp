// SPDX-License-Identifier: MIT
#include "window/bitmap_header.h"

#include <QtEndian>

#include <cstdlib>

namespace window {
namespace {

constexpr qsizetype kFileHeader = 14;

template <typename Value>
Value Field(const QByteArray& bytes, qsizetype at) {
    // Works at unaligned offsets but checks no bounds, so callers compare the size first.
    return qFromLittleEndian<Value>(bytes.constData() + at);
}

} // namespace

std::optional<BitmapHeader> ReadBitmapHeader(const QByteArray& bytes) {
    // The shortest header takes 14 + 12 = 26 bytes, just enough for the old layout's last field,
    // two bytes at offset 24.
    if (!bytes.startsWith("BM") || bytes.size() < kFileHeader + 12) {
        return std::nullopt;
    }
    BitmapHeader header;
    header.pixelsAt = static_cast<qsizetype>(Field<std::uint32_t>(bytes, 10));
    const auto infoSize = Field<std::uint32_t>(bytes, kFileHeader);
    if (infoSize == 12) { // the old OS/2 header
        header.width = Field<std::uint16_t>(bytes, 18);
        header.height = Field<std::uint16_t>(bytes, 20);
        header.bits = Field<std::uint16_t>(bytes, 24);
    } else if (infoSize >= 40 && bytes.size() >= kFileHeader + 40) {
        header.width = Field<std::int32_t>(bytes, 18);
        const std::int32_t height = Field<std::int32_t>(bytes, 22); // negative for rows stored from the top down
        // Taken in 64 bits because the lowest 32-bit value, -2147483648, has no positive
        // counterpart in 32 bits.
        header.height = std::llabs(height);
        header.bottomUp = height > 0;
        header.bits = Field<std::uint16_t>(bytes, 28);
        header.compression = Field<std::uint32_t>(bytes, 30);
    } else {
        return std::nullopt;
    }
    // The palette follows the info header, whatever its size: 14 + 40 = 54 for the common one.
    header.paletteAt = kFileHeader + static_cast<qsizetype>(infoSize);
    if (header.width <= 0 || header.height <= 0) {
        return std::nullopt;
    }
    return header;
}

} // namespace window
