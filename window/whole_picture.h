// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

namespace window {

// The picture a file's bytes hold, or a null image when they hold none or only part of one: a bitmap must carry
// every pixel its header declares, where Qt would show the missing rows black, and a PNG its closing chunk. Other
// formats are not taken.
QImage DecodeWholePicture(const QByteArray& bytes);

} // namespace window
