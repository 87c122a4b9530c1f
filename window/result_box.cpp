// SPDX-License-Identifier: MIT
#include "window/result_box.h"

#include "window/control_font.h"
#include "window/first_characters.h"

#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include <algorithm>

namespace window {

// Pasted, typed and composed text passes through Fitted before the base class inserts it, while
// ShowWritten sets its text uncut. Each change of the text, from either side, leads to
// FitWrapToLength.
ResultBox::ResultBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &ResultBox::FitWrapToLength);
}

// The selection is not counted, since the new text replaces it, nor is the document's closing
// separator, which characterCount includes. With 65530 characters of which 10 are selected, 65520
// are kept and 16 more fit.
QString ResultBox::Fitted(const QString& text) const {
    const QTextCursor cursor = textCursor();
    const qsizetype kept = document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    return FirstCharacters(text, std::max<qsizetype>(kLongestText - kept, 0));
}

void ResultBox::InsertFitted(const QString& text) {
    insertPlainText(Fitted(text));
}

// Starts from the parent's font, not the box's own, so that a short text after a long one gets its
// full size back. It shrinks by quarter points down to kSmallestPointSize; a text still too wide
// then wraps.
void ResultBox::ShowWritten(const QString& text) {
    QFont font = parentWidget()->font();
    // Where the text runs: the viewport, less the document's margin on either side and the cursor's pixel.
    const qreal room = viewport()->width() - 2 * document()->documentMargin() - 1;
    while (font.pointSizeF() > kSmallestPointSize && QFontMetricsF(font).horizontalAdvance(text) > room) {
        font.setPointSizeF(std::max(font.pointSizeF() - 0.25, kSmallestPointSize));
    }
    setFont(font);
    setPlainText(text);
}

void ResultBox::insertFromMimeData(const QMimeData* source) {
    if (source->hasText()) {
        InsertFitted(source->text());
    }
}

// A key that would type past the limit types what still fits (usually nothing); Return starts a new line, which
// takes a character too. Editing and moving keys go through as they are.
void ResultBox::keyPressEvent(QKeyEvent* event) {
    // Return is named apart because its text is a control character, which isPrint refuses, as it
    // does Backspace's.
    const bool typesText = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                           (!event->text().isEmpty() && event->text().front().isPrint());
    const QString fitted = typesText ? Fitted(event->text()) : event->text();
    if (fitted.size() == event->text().size()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (!fitted.isEmpty()) {
        QKeyEvent shortened(event->type(), event->key(), event->modifiers(), fitted, event->isAutoRepeat());
        QPlainTextEdit::keyPressEvent(&shortened);
    }
    // Accepted even when nothing fitted, so that the refused key does not travel on to the parent
    // widget.
    event->accept();
}

// Only committed text is cut; the text still being composed goes through as it is.
void ResultBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString fitted = Fitted(event->commitString());
    if (fitted.size() != event->commitString().size()) {
        event->setCommitString(fitted, event->replacementStart(), event->replacementLength());
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void ResultBox::FitWrapToLength() {
    const QTextOption::WrapMode wanted = document()->characterCount() > kLongestWordWrapped
                                             ? QTextOption::WrapAnywhere
                                             : QTextOption::WrapAtWordBoundaryOrAnywhere;
    // Setting the mode lays the text out again, so it is set only when the length crosses the
    // limit.
    if (wordWrapMode() != wanted) {
        setWordWrapMode(wanted);
    }
}

} // namespace window
