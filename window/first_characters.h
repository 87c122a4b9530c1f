// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace window {

// The text's start that fits in `most` UTF-16 units, never half of a character.
inline QString FirstCharacters(QString text, qsizetype most) {
    if (text.size() > most) {
        text.truncate(most);
        if (!text.isEmpty() && text.back().isHighSurrogate()) {
            text.chop(1);
        }
    }
    return text;
}

} // namespace window
