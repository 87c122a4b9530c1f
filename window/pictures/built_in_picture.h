// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace window {

// Reads a picture built into the program: a 16-colour Windows bitmap of an even width, as the project's picture
// script writes them, without Qt's image readers, which a start-up would otherwise look for among the format
// plugins. Returns a null image for anything else.
QImage BuiltInPicture(const QString& resource);

} // namespace window
