// SPDX-License-Identifier: MIT
#include "window/controls/control_factory.h"

#include "window/controls/result_box.h"

#include <QCompleter>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace window {
namespace {

// The boxes complete nothing. An editable box makes a completer of its own unless its text part already has one,
// so each borrows `unused` while it is set up, and then drops it.
QComboBox* MakeComboBox(const ControlDesign& design, QWidget* parent, QCompleter& unused) {
    auto* combo = new QComboBox(parent);
    QStringList items;
    for (const std::string_view item : design.items) {
        items.append(QString::fromUtf8(item));
    }
    combo->addItems(items);
    auto* textPart = new QLineEdit(combo);
    textPart->setObjectName(QString::fromUtf8(design.name) + "Text");
    textPart->setCompleter(&unused);
    combo->setLineEdit(textPart);
    // The text part shows exactly what was typed: nothing is completed, added to the list or chosen by it, not
    // even the entry that matches the typed text once editing ends, which Qt would choose.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    QObject::disconnect(textPart, &QLineEdit::editingFinished, combo, nullptr);
    // A prompt is no entry of the list, so that the first step down the list chooses its first entry.
    const QString text = QString::fromUtf8(design.text);
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setEditText(text);
    combo->setMaxVisibleItems(static_cast<int>(design.items.size())); // every race without scrolling
    return combo;
}

QLineEdit* MakeTextBox(const ControlDesign& design, QWidget* parent) {
    auto* field = new QLineEdit(QString::fromUtf8(design.text), parent);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

QWidget* MakePlainControl(const ControlDesign& design, QWidget* parent) {
    if (design.kind == Kind::Button) {
        return new QPushButton(QString::fromUtf8(design.text), parent);
    }
    auto* label = new QLabel(QString::fromUtf8(design.text), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

MadeControl MakeControl(const ControlDesign& design, QWidget* parent, QCompleter& unusedCompleter) {
    FormWidget widget;
    switch (design.kind) {
    case Kind::ComboBox:
        widget = MakeComboBox(design, parent, unusedCompleter);
        break;
    case Kind::TextBox:
        widget = MakeTextBox(design, parent);
        break;
    case Kind::ResultBox:
        widget = new ResultBox(parent);
        break;
    default:
        return {MakePlainControl(design, parent), std::nullopt};
    }
    return {AsWidget(widget), widget};
}

} // namespace window
