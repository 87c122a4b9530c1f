// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

namespace window {

// The result line: free for the player to edit, select and copy, but bounded so that no paste can freeze the
// window. A paste keeps what fits in kLongestText characters; the logic's own results always fit. Texts past
// kLongestWordWrapped characters wrap anywhere, since breaking a long unbroken run at word boundaries costs time
// that grows with the square of its length.
class ResultBox : public QPlainTextEdit {
public:
    static constexpr qsizetype kLongestText = 65536;
    static constexpr qsizetype kLongestWordWrapped = 1000;

    explicit ResultBox(QWidget* parent);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    void FitWrapToLength();
};

} // namespace window
