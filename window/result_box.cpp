// SPDX-License-Identifier: MIT
#include "window/result_box.h"

#include <QMimeData>
#include <QTextCursor>

#include <algorithm>

namespace window {

ResultBox::ResultBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &ResultBox::FitWrapToLength);
}

void ResultBox::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) {
        return;
    }
    const QTextCursor cursor = textCursor();
    const qsizetype kept = document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    const qsizetype room = std::max<qsizetype>(kLongestText - kept, 0);
    QString text = source->text();
    if (text.size() > room) {
        text.truncate(room);
        if (text.size() > 0 && text.back().isHighSurrogate()) {
            text.chop(1); // never half a character
        }
    }
    insertPlainText(text);
}

void ResultBox::FitWrapToLength() {
    const QTextOption::WrapMode wanted = document()->characterCount() > kLongestWordWrapped
                                             ? QTextOption::WrapAnywhere
                                             : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != wanted) {
        setWordWrapMode(wanted);
    }
}

} // namespace window
