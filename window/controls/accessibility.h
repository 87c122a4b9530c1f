// SPDX-License-Identifier: MIT
#pragma once

#include "window/controls/control_table.h"

#include <QWidget>

class QLabel;

namespace window {

// What a screen reader says of a control: its name and its tool tip.
void Describe(QWidget* control, const ControlDesign& design);

// Screen readers name a field after the label it is the buddy of; the label says which side's field it is.
void NameByLabel(QLabel* label, QWidget* field);

// A screen reader speaks a control's new text only while that control has the focus, so what a button writes
// elsewhere (the battle's result, the attackers it takes) would go unheard. This widget tells it instead: a
// notification that has no size and shows for a moment with each text, which screen readers speak as it shows.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);

    void Announce(const QString& text);
};

} // namespace window
