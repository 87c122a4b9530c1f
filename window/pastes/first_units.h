// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace window {

// The text's start that fits in `most` UTF-16 units, as Qt's editors count a text's length; a character beyond
// the Basic Multilingual Plane takes two, and is never cut in half.
inline QString FirstUnits(QString text, qsizetype most) {
    if (text.size() > most) {
        text.truncate(most);
        if (!text.isEmpty() && text.back().isHighSurrogate()) {
            text.chop(1);
        }
    }
    return text;
}

} // namespace window
