// SPDX-License-Identifier: MIT
#include "window/pictures/bitmap_header.h"

#include "window/pictures/bitmap_fields.h"

#include <cstdlib>

namespace window {

using namespace bitmap_fields;

// Picks one of two header layouts by the info header's stated size and reads its fields at fixed
// offsets. Neither pixelsAt nor paletteAt is held against the file's size here, so a caller must
// do that before reading there, as BuiltInPicture does.
std::optional<BitmapHeader> ReadBitmapHeader(const QByteArray& bytes) {
    if (!bytes.startsWith("BM") || bytes.size() < kFileHeaderSize + kOldInfoSize) {
        return std::nullopt;
    }
    BitmapHeader header;
    header.pixelsAt = static_cast<qsizetype>(Field<std::uint32_t>(bytes, kPixelsAtAt));
    const auto infoSize = Field<std::uint32_t>(bytes, kInfoSizeAt);
    // This kind sets neither compression nor row order, so the defaults stand: kRgb, bottom up.
    if (infoSize == kOldInfoSize) {
        header.width = Field<std::uint16_t>(bytes, kOldWidthAt);
        header.height = Field<std::uint16_t>(bytes, kOldHeightAt);
        header.bits = Field<std::uint16_t>(bytes, kOldBitsAt);
    } else if (infoSize >= kInfoSize && bytes.size() >= kFileHeaderSize + kInfoSize) {
        header.width = Field<std::int32_t>(bytes, kWidthAt);
        const std::int32_t height = Field<std::int32_t>(bytes, kHeightAt); // negative for rows stored from the top down
        // Widened to 64 bits before the sign goes, so that even -2147483648 has a positive
        // counterpart; -200 gives 200 rows with bottomUp false.
        header.height = std::llabs(height);
        header.bottomUp = height > 0;
        header.bits = Field<std::uint16_t>(bytes, kBitsAt);
        header.compression = Field<std::uint32_t>(bytes, kCompressionAt);
    } else {
        return std::nullopt;
    }
    header.paletteAt = kFileHeaderSize + static_cast<qsizetype>(infoSize);
    if (header.width <= 0 || header.height <= 0) {
        return std::nullopt;
    }
    return header;
}

} // namespace window
