// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

namespace window {

// The result line: free for the player to edit, select and copy, but bounded so that no paste can freeze the
// window. Pastes, drops, typing and input methods all keep what fits in kLongestText characters; the logic's own
// results always fit. Texts past kLongestWordWrapped characters wrap anywhere, since breaking a long unbroken run
// at word boundaries costs time that grows with the square of its length.
class ResultBox : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr qsizetype kLongestText = 65536;
    static constexpr qsizetype kLongestWordWrapped = 1000;

    explicit ResultBox(QWidget* parent);

    // Puts what fits of the text in place of the selection.
    void InsertFitted(const QString& text);
    // Shows a text the program writes: in the design's font at its size, wrapped where it is too long; in any
    // other font on one line, drawn smaller, down to the smallest size, where the font is too wide for it.
    void ShowWritten(const QString& text);

protected:
    bool event(QEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The text's start that fits in what is left once the selection is replaced, never half a character.
    QString Fitted(const QString& text) const;
    // Word wrap for a text of `length` characters, none past kLongestWordWrapped.
    void FitWrapToLength(qsizetype length);

    bool ownFrame_ = false;
};

} // namespace window
