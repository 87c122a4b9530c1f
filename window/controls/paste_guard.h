// SPDX-License-Identifier: MIT
#pragma once

#include "window/pastes/selection_fetch.h"

#include <QObject>
#include <QPointer>

#include <map>

class QLineEdit;
class QPlainTextEdit;
class QPoint;
class QWidget;

namespace window {

class ResultBox;

// Takes the editors' pastes off the toolkit, whose own wait for another program's text holds up the window, and
// gives them the text once it has come: Ctrl+V, Shift+Insert and the Paste key; Ctrl+Shift+Insert and the middle
// button, from the primary selection; and the Paste of the context menu, which the toolkit's own menu would also
// wait on merely to open. A text that is late or empty pastes nothing, so that the field keeps what it held.
class PasteGuard : public QObject {
    Q_OBJECT

public:
    explicit PasteGuard(QObject* parent);

    // `keys` is where the editor's keys arrive: a box's keys go to the box, its mouse to its text part.
    void Guard(QWidget* keys, QLineEdit* editor);
    void Guard(ResultBox* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QWidget* watched, QWidget* editor);
    bool Handle(QWidget* editor, QEvent* event);
    void Paste(QWidget* editor, Selection which);
    void ShowMenu(QWidget* editor, const QPoint& where);

    SelectionFetch fetch_;
    std::map<const QObject*, QPointer<QWidget>> editors_; // the editor each watched widget's events are for
};

} // namespace window
