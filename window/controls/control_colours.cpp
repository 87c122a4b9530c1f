// SPDX-License-Identifier: MIT
#include "window/controls/control_colours.h"

#include <QPalette>
#include <QWidget>

namespace window {
namespace {

QColor TintColour(Tint tint) {
    switch (tint) {
    case Tint::Defence:
        return {255, 0, 0};
    case Tint::Attack:
        return {255, 255, 0};
    // Reached for the result line alone, as ApplyTint returns before asking for System's colour.
    default:
        return {0, 255, 0};
    }
}

} // namespace

// Editors keep a grey frame so that they stand out from the black picture behind them.
void ApplyTint(QWidget* widget, Kind kind, Tint tint) {
    if (tint == Tint::System) {
        return;
    }
    const QColor text = TintColour(tint);
    // Starts from the widget's own palette, so roles not set below keep their colours.
    QPalette palette = widget->palette();
    // Different widget classes draw their text with different roles, so all three get the colour.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, text);
    }
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Button, QColor(24, 24, 24));
    palette.setColor(QPalette::Window, kind == Kind::Label ? QColor(Qt::black) : QColor(120, 120, 120));
    // A factor of 250 divides the brightness by 2.5, so 255 becomes 102 and white selected text
    // stays readable on it.
    palette.setColor(QPalette::Highlight, text.darker(250));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(kind == Kind::Label);
}

} // namespace window
