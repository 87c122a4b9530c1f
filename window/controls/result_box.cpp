// SPDX-License-Identifier: MIT
#include "window/controls/result_box.h"

#include "window/controls/control_font.h"
#include "window/pastes/first_units.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace window {

ResultBox::ResultBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    // Between whole scales the style's frame falls on device pixels that the text's viewport then covers, and only
    // its left side shows. There the box draws its frame itself, around a viewport in the same place.
    const qreal scale = qApp->devicePixelRatio();
    if (scale != std::floor(scale)) {
        setFrameShape(QFrame::NoFrame);
        setViewportMargins(1, 1, 1, 1);
        ownFrame_ = true;
    }
    connect(this, &QPlainTextEdit::textChanged, this, [this] { FitWrapToLength(document()->characterCount()); });
}

QString ResultBox::Fitted(const QString& text) const {
    const QTextCursor cursor = textCursor();
    const qsizetype kept = document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    return FirstUnits(text, std::max<qsizetype>(kLongestText - kept, 0));
}

void ResultBox::InsertFitted(const QString& text) {
    const QString fitted = Fitted(text);
    const QTextCursor cursor = textCursor();
    // Wrapped by its final length from the start: laid out first at word boundaries, a long paste would cost
    // what the wrap mode is there to spare.
    FitWrapToLength(document()->characterCount() + fitted.size() - (cursor.selectionEnd() - cursor.selectionStart()));
    insertPlainText(fitted);
}

void ResultBox::ShowWritten(const QString& text) {
    QFont font = parentWidget()->font();
    // Where the text runs: the viewport, less the document's margin on either side and the cursor's pixel.
    const qreal room = viewport()->width() - 2 * document()->documentMargin() - 1;
    // The design's font keeps the design's size: a result too long for it wraps, as in any box of several lines.
    // Only a wider stand-in is drawn smaller, so that the results the design has room for stay on their line.
    while (!IsDesignFont(font) && font.pointSizeF() > kSmallestPointSize &&
           QFontMetricsF(font).horizontalAdvance(text) > room) {
        font.setPointSizeF(std::max(font.pointSizeF() - kPointSizeStep, kSmallestPointSize));
    }
    setFont(font);
    setPlainText(text);
}

bool ResultBox::event(QEvent* event) {
    const bool handled = QPlainTextEdit::event(event);
    if (event->type() == QEvent::Paint && ownFrame_) {
        // The grey the style gives the editors' frames, in whole rectangles that cover a device pixel at any scale.
        const QColor line = palette().color(QPalette::Window).darker(140).lighter(108);
        const QRect box = rect();
        QPainter painter(this);
        painter.fillRect(box.left(), box.top(), box.width(), 1, line);
        painter.fillRect(box.left(), box.bottom(), box.width(), 1, line);
        painter.fillRect(box.left(), box.top(), 1, box.height(), line);
        painter.fillRect(box.right(), box.top(), 1, box.height(), line);
    }
    return handled;
}

void ResultBox::insertFromMimeData(const QMimeData* source) {
    if (source->hasText()) {
        InsertFitted(source->text());
    }
}

// A key that would type past the limit types what still fits (usually nothing); Return starts a new line, which
// takes a character too. Editing and moving keys go through as they are.
void ResultBox::keyPressEvent(QKeyEvent* event) {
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
    event->accept();
}

void ResultBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString fitted = Fitted(event->commitString());
    if (fitted.size() != event->commitString().size()) {
        event->setCommitString(fitted, event->replacementStart(), event->replacementLength());
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void ResultBox::FitWrapToLength(qsizetype length) {
    const QTextOption::WrapMode wanted =
        length > kLongestWordWrapped ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != wanted) {
        setWordWrapMode(wanted);
    }
}

} // namespace window
