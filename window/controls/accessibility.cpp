// SPDX-License-Identifier: MIT
#include "window/controls/accessibility.h"

#include <QAccessibleWidget>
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

namespace {

QAccessibleInterface* NotificationOf(const QString& className, QObject* object) {
    if (className != QLatin1String(Announcer::staticMetaObject.className()) || !object->isWidgetType()) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

} // namespace

Announcer::Announcer(QWidget* window) : QWidget(window) {
    [[maybe_unused]] static const bool installed = (QAccessible::installFactory(&NotificationOf), true);
    setFixedSize(0, 0);
    hide(); // only shown to be spoken: a notification shown with the window would be read out with no text
}

void Announcer::Announce(const QString& text) {
    setAccessibleName(text);
    show();
    hide();
}

} // namespace window
