// SPDX-License-Identifier: MIT
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

namespace window {

// Keeps the menu shortcuts working inside editors, whose own editing keys (Ctrl+A, Ctrl+E, Ctrl+H ...) would
// otherwise take them first.
class ShortcutGuard : public QObject {
    Q_OBJECT

public:
    ShortcutGuard(QList<QKeySequence> menuShortcuts, QObject* parent);

    void Guard(QWidget* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QKeySequence> menuShortcuts_;
};

} // namespace window
