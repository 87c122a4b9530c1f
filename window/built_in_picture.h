// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace window {

// Reads a picture built into the program: a 16-colour Windows bitmap of an even width, as the project's picture
// script writes them. Decoding it here spares start-up the scan of image format plugins that a general reader makes.
// Returns a null image for anything else.
QImage BuiltInPicture(const QString& resource);

} // namespace window
