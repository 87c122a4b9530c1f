// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace window {

// No text of the window is drawn smaller than this, however wide the font.
inline constexpr qreal kSmallestPointSize = 6;
// What a text too wide for its room is drawn smaller by, step by step.
inline constexpr qreal kPointSizeStep = 0.25;
// A button's frame and the style's margins take this much of its width from its text.
inline constexpr qreal kButtonTextMargin = 8;

// The design's font, or where a machine lacks it the free look-alike that the set-up installs; where it lacks
// both, what the font system gives instead, at the size at which the window's fixed texts fit.
QFont ControlFont();

// Whether the font the system gives for `font` is the design's or its free look-alike, which are drawn at the
// design's size, whatever they are to hold.
bool IsDesignFont(const QFont& font);

} // namespace window
