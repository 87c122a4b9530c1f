// SPDX-License-Identifier: MIT
#include "window/pictures/bitmap_corner.h"
#include "window/pictures/bitmap_header.h"

#include <QByteArray>
#include <QSize>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr QSize kShown(500, 250); // the part of a background that the window shows

} // namespace

// Any bytes at all, headers, runs and bit fields alike, are read without undefined behaviour and without a byte
// read past their end, and what comes out is a bitmap of the shown corner at most, in a plain format, that reads
// back by its own header.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Not copied: a read past the fuzzer's own buffer is caught where it happens.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QByteArray> corner = window::BitmapCorner(bytes, kShown);
    if (!corner.has_value()) {
        return 0;
    }
    const std::optional<window::BitmapHeader> header = window::ReadBitmapHeader(*corner);
    if (!header.has_value() || header->width > kShown.width() || header->height > kShown.height() ||
        header->compression == window::kRle8 || header->compression == window::kRle4 ||
        header->pixelsAt > corner->size()) {
        std::abort();
    }
    return 0;
}
