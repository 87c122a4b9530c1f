// SPDX-License-Identifier: MIT
#include "window/pictures/bitmap_corner.h"

#include "window/pictures/bitmap_fields.h"
#include "window/pictures/bitmap_header.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace window {
namespace {

using namespace bitmap_fields;

qsizetype RowBytes(std::int64_t width, unsigned bits) {
    return static_cast<qsizetype>((width * bits + 31) / 32 * 4);
}

bool IsOldHeader(const BitmapHeader& header) {
    return header.paletteAt == kFileHeaderSize + kOldInfoSize;
}

// The headers, with the corner's size and the new layout written in.
QByteArray Headers(const QByteArray& bytes, const BitmapHeader& header, qsizetype until, QSize corner,
                   qsizetype pixelBytes) {
    QByteArray file = bytes.left(until);
    Put<std::uint32_t>(file, kFileSizeAt, static_cast<std::uint32_t>(until + pixelBytes));
    Put<std::uint32_t>(file, kPixelsAtAt, static_cast<std::uint32_t>(until));
    if (IsOldHeader(header)) {
        Put<std::uint16_t>(file, kOldWidthAt, static_cast<std::uint16_t>(corner.width()));
        Put<std::uint16_t>(file, kOldHeightAt, static_cast<std::uint16_t>(corner.height()));
    } else {
        Put<std::int32_t>(file, kWidthAt, corner.width());
        Put<std::int32_t>(file, kHeightAt, header.bottomUp ? corner.height() : -corner.height());
        Put<std::uint32_t>(file, kImageSizeAt, static_cast<std::uint32_t>(pixelBytes));
    }
    return file;
}

// Rows as they are stored, each cut to the corner's width: from the bottom up, the picture's top rows come last.
std::optional<QByteArray> PlainCorner(const QByteArray& bytes, const BitmapHeader& header, QSize corner) {
    const qsizetype rowBytes = RowBytes(header.width, header.bits);
    if (rowBytes <= 0 || header.height > (bytes.size() - header.pixelsAt) / rowBytes) {
        return std::nullopt;
    }
    const qsizetype cornerRowBytes = RowBytes(corner.width(), header.bits);
    const qsizetype firstRow = header.bottomUp ? header.height - corner.height() : 0;
    QByteArray file = Headers(bytes, header, header.pixelsAt, corner, cornerRowBytes * corner.height());
    for (qsizetype row = firstRow; row < firstRow + corner.height(); ++row) {
        file.append(bytes.constData() + header.pixelsAt + row * rowBytes, cornerRowBytes);
    }
    return file;
}

// Walks the runs to their end mark, keeping the colour indexes that land in the corner. Pixels the runs skip keep
// the first colour.
class RunWalk {
public:
    RunWalk(const BitmapHeader& header, QSize corner)
        : header_(header), corner_(corner),
          indexes_(static_cast<std::size_t>(corner.width()) * static_cast<std::size_t>(corner.height()), 0) {}

    bool ReachesTheEnd(const QByteArray& bytes);
    const std::vector<std::uint8_t>& Indexes() const { return indexes_; }

private:
    // How many of the next `count` pixels land in the corner: those past it are only counted, so that a file of
    // long runs costs a step a run, not a step a pixel.
    unsigned KeptOf(unsigned count) const {
        const std::int64_t fromTop = header_.height - 1 - y_;
        if (fromTop < 0 || fromTop >= corner_.height() || x_ >= corner_.width()) {
            return 0;
        }
        return static_cast<unsigned>(std::min<std::int64_t>(count, corner_.width() - x_));
    }

    void Set(std::uint8_t index) {
        // Counted from the bottom row up, as the runs are stored.
        const std::int64_t fromTop = header_.height - 1 - y_;
        if (x_ < corner_.width() && fromTop >= 0 && fromTop < corner_.height()) {
            indexes_[static_cast<std::size_t>(fromTop * corner_.width() + x_)] = index;
        }
        ++x_;
    }

    const BitmapHeader& header_;
    QSize corner_;
    std::vector<std::uint8_t> indexes_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};

bool RunWalk::ReachesTheEnd(const QByteArray& bytes) {
    const bool fourBit = header_.compression == kRle4;
    const auto byte = [&bytes](qsizetype index) { return static_cast<std::uint8_t>(bytes[index]); };
    // Of a 4-bit run, the pixels take the high and the low half of the byte in turn.
    const auto colour = [fourBit](std::uint8_t value, std::int64_t nth) -> std::uint8_t {
        return fourBit ? static_cast<std::uint8_t>(nth % 2 == 0 ? value >> 4 : value & 0x0f) : value;
    };
    qsizetype at = header_.pixelsAt;
    while (at + 1 < bytes.size()) {
        const unsigned count = byte(at);
        const unsigned code = byte(at + 1);
        at += 2;
        if (count > 0) { // a run of one colour, or of two in turn
            const unsigned kept = KeptOf(count);
            for (unsigned nth = 0; nth < kept; ++nth) {
                Set(colour(static_cast<std::uint8_t>(code), nth));
            }
            x_ += count - kept;
        } else if (code == 0) { // end of a row
            x_ = 0;
            ++y_;
        } else if (code == 1) {
            return true;        // end of the picture
        } else if (code == 2) { // a jump
            if (at + 1 >= bytes.size()) {
                return false;
            }
            x_ += byte(at);
            y_ += byte(at + 1);
            at += 2;
        } else { // pixels as they stand, padded to a whole word
            const qsizetype stored = fourBit ? (code + 1) / 2 : code;
            if (at + stored > bytes.size()) {
                return false;
            }
            const unsigned kept = KeptOf(code);
            for (unsigned nth = 0; nth < kept; ++nth) {
                Set(colour(byte(at + (fourBit ? nth / 2 : nth)), nth));
            }
            x_ += code - kept;
            at += stored + (stored % 2);
        }
    }
    return false;
}

// The corner's colour indexes as a plain 8-bit bitmap, stored from the top down, with the file's colour table.
std::optional<QByteArray> RunCorner(const QByteArray& bytes, const BitmapHeader& header, QSize corner) {
    RunWalk walk(header, corner);
    if (!walk.ReachesTheEnd(bytes)) {
        return std::nullopt;
    }
    const auto used = Field<std::uint32_t>(bytes, kColoursUsedAt);
    const qsizetype declared = used > 0 && used <= 256 ? used : qsizetype{1} << header.bits;
    const qsizetype colours = std::min(declared, (header.pixelsAt - header.paletteAt) / 4); // a short table too
    const qsizetype tableEnd = header.paletteAt + 4 * colours;
    const qsizetype rowBytes = RowBytes(corner.width(), 8);
    BitmapHeader topDown = header;
    topDown.bottomUp = false;
    QByteArray file = Headers(bytes, topDown, tableEnd, corner, rowBytes * corner.height());
    Put<std::uint16_t>(file, kBitsAt, 8);
    Put<std::uint32_t>(file, kCompressionAt, kRgb);
    Put<std::uint32_t>(file, kColoursUsedAt, static_cast<std::uint32_t>(colours));
    const QByteArray padding(rowBytes - corner.width(), '\0');
    for (int row = 0; row < corner.height(); ++row) {
        file.append(reinterpret_cast<const char*>(walk.Indexes().data()) + qsizetype{row} * corner.width(),
                    corner.width());
        file.append(padding);
    }
    return file;
}

} // namespace

std::optional<QByteArray> BitmapCorner(const QByteArray& bytes, QSize corner) {
    const std::optional<BitmapHeader> header = ReadBitmapHeader(bytes);
    if (!header.has_value() || header->pixelsAt > bytes.size() || header->pixelsAt < header->paletteAt) {
        return std::nullopt;
    }
    const QSize shown(static_cast<int>(std::min<std::int64_t>(header->width, corner.width())),
                      static_cast<int>(std::min<std::int64_t>(header->height, corner.height())));
    switch (header->compression) {
    case kRgb:
    case kBitFields:
    case kAlphaBitFields:
        return PlainCorner(bytes, *header, shown);
    case kRle8:
    case kRle4:
        // Runs come in 8 or 4 bits a pixel alone; a header that claims other sizes is damaged.
        if (header->bits != (header->compression == kRle8 ? 8U : 4U)) {
            return std::nullopt;
        }
        return RunCorner(bytes, *header, shown);
    default:
        return std::nullopt; // a picture in another format inside, which cannot be told whole
    }
}

} // namespace window
