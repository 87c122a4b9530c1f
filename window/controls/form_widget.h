// SPDX-License-Identifier: MIT
#pragma once

#include "window/controls/result_box.h"

#include <QComboBox>
#include <QLineEdit>

#include <variant>

namespace window {

// A control the form logic reads and writes, as the kind of widget it is.
using FormWidget = std::variant<QComboBox*, QLineEdit*, ResultBox*>;

inline QWidget* AsWidget(const FormWidget& widget) {
    return std::visit([](auto* typed) -> QWidget* { return typed; }, widget);
}

// The line editor that takes a field's typing: the field itself, or a box's text part.
inline QLineEdit* TextPart(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit*>(control);
}

} // namespace window
