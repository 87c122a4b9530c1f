// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace window {

enum BitmapCompression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// What a Windows bitmap file's headers say of its pixels.
struct BitmapHeader {
    std::int64_t width = 0;
    std::int64_t height = 0; // the number of rows, whichever way they are stored
    bool bottomUp = true;    // the rows are stored from the bottom up
    unsigned bits = 0;       // bits a pixel
    std::uint32_t compression = kRgb;
    qsizetype paletteAt = 0; // where the colour table starts
    qsizetype pixelsAt = 0;  // where the pixel data starts
};

// The headers of a bitmap file, the old OS/2 kind or the Windows kind of any version; none for a file too short to
// hold them, of a picture of no pixels, or one that is no bitmap at all.
std::optional<BitmapHeader> ReadBitmapHeader(const QByteArray& bytes);

} // namespace window
