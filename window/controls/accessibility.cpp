// SPDX-License-Identifier: MIT
#include "window/controls/accessibility.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace window {

// Qt names a combo box after its text on Linux, so a box's text part carries the name as well.
void Describe(QWidget* control, const ControlDesign& design) {
    const QString name = QString::fromUtf8(design.accessibleName.empty() ? design.text : design.accessibleName);
    const QString description = QString::fromUtf8(design.toolTip);
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->lineEdit()->setAccessibleName(name);
        combo->lineEdit()->setAccessibleDescription(description);
    }
}

void NameByLabel(QLabel* label, QWidget* field) {
    label->setBuddy(field);
    label->setAccessibleName(field->accessibleName());
}

} // namespace window
