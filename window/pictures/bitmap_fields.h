// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace window::bitmap_fields {

// The file header, then the info header: the Windows kind (of 40 bytes or more), or the old OS/2 kind (of 12),
// which keeps its sizes in 16 bits.
inline constexpr qsizetype kFileHeaderSize = 14;
inline constexpr qsizetype kOldInfoSize = 12;
inline constexpr qsizetype kInfoSize = 40;

// Where each field lies in the file.
inline constexpr qsizetype kFileSizeAt = 2;
inline constexpr qsizetype kPixelsAtAt = 10;
inline constexpr qsizetype kInfoSizeAt = 14;
inline constexpr qsizetype kWidthAt = 18;
inline constexpr qsizetype kHeightAt = 22;
inline constexpr qsizetype kBitsAt = 28;
inline constexpr qsizetype kCompressionAt = 30;
inline constexpr qsizetype kImageSizeAt = 34;
inline constexpr qsizetype kColoursUsedAt = 46;
inline constexpr qsizetype kOldWidthAt = 18;
inline constexpr qsizetype kOldHeightAt = 20;
inline constexpr qsizetype kOldBitsAt = 24;

// Fields are little-endian; the caller has made sure that the bytes reach that far.
template <typename Value>
Value Field(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<Value>(bytes.constData() + at);
}

template <typename Value>
void Put(QByteArray& bytes, qsizetype at, Value value) {
    qToLittleEndian<Value>(value, bytes.data() + at);
}

} // namespace window::bitmap_fields
