// SPDX-License-Identifier: MIT
#include "window/control_font.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace window {
namespace {

// Whether the machine has the family itself, under its own name (and a foundry's, where two foundries make it).
// Unlike QFontDatabase::hasFamily this asks the font system for no aliases, which would cost every start about a
// million instructions for an answer that is not wanted: an alias is some other font.
bool HasFamily(const QString& family) {
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [&family](const QString& known) {
        return known.compare(family, Qt::CaseInsensitive) == 0 || known.startsWith(family + " [", Qt::CaseInsensitive);
    });
}

} // namespace

// Asking for the one that is there spares the font system a search for a substitute at every start.
QFont ControlFont() {
    QFont font(HasFamily("Comic Sans MS") ? "Comic Sans MS" : "Comic Neue");
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

} // namespace window
