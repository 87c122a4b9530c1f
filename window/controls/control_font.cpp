// SPDX-License-Identifier: MIT
#include "window/controls/control_font.h"

#include "window/controls/control_table.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>

namespace window {
namespace {

constexpr qreal kDesignPointSize = 9.75;

// Whether the machine has the family itself, under its own name (and a foundry's, where two foundries make it).
// Unlike QFontDatabase::hasFamily this takes no alias for the family: an alias is some other font.
bool HasFamily(const QString& family) {
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [&family](const QString& known) {
        return known.compare(family, Qt::CaseInsensitive) == 0 || known.startsWith(family + " [", Qt::CaseInsensitive);
    });
}

// Whether every label's and button's text fits the width the design gives it.
bool FixedTextsFit(const QFont& font) {
    const QFontMetricsF metrics(font);
    return std::all_of(kControls.begin(), kControls.end(), [&metrics](const ControlDesign& design) {
        if (design.kind != Kind::Label && design.kind != Kind::Button) {
            return true;
        }
        const qreal room = Pixels(design.width) - (design.kind == Kind::Button ? kButtonTextMargin : 0);
        return metrics.horizontalAdvance(QString::fromUtf8(design.text.data(), std::ssize(design.text))) <= room;
    });
}

} // namespace

bool IsDesignFont(const QFont& font) {
    const QString family = QFontInfo(font).family();
    return family.compare("Comic Sans MS", Qt::CaseInsensitive) == 0 ||
           family.compare("Comic Neue", Qt::CaseInsensitive) == 0;
}

// Asking for the one that is there spares the font system a search for a substitute at every start.
QFont ControlFont() {
    const bool comicSans = HasFamily("Comic Sans MS");
    QFont font(comicSans ? "Comic Sans MS" : "Comic Neue");
    font.setPointSizeF(kDesignPointSize);
    font.setBold(true);
    if (comicSans || HasFamily("Comic Neue")) {
        return font;
    }
    // Whatever the font system gives in their place is drawn smaller where it is wider, until the window's fixed
    // texts fit as the design has them: no button's text is cut.
    while (font.pointSizeF() > kSmallestPointSize && !FixedTextsFit(font)) {
        font.setPointSizeF(font.pointSizeF() - kPointSizeStep);
    }
    return font;
}

} // namespace window
