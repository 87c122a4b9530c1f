// SPDX-License-Identifier: MIT
#pragma once

#include "window/controls/control_table.h"

#include <QObject>

#include <map>

class QLineEdit;
class QString;

namespace window {

// Hands each character typed into a field to the field's key handler before it is inserted, and drops the ones
// the handler rejects: from keys and from input methods' commits alike.
class EntryFilter : public QObject {
    Q_OBJECT

public:
    explicit EntryFilter(form::CalculatorForm& form);

    void Watch(QWidget* field, QLineEdit* textPart, KeyHandler key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QLineEdit* textPart;
        KeyHandler key;
    };

    bool JudgeAndConsume(const Entry& entry, const QString& text);

    form::CalculatorForm& form_;
    std::map<const QObject*, Entry> entries_;
};

} // namespace window
