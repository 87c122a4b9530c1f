// SPDX-License-Identifier: MIT
#include "window/controls/control_routes.h"

#include "window/controls/accessibility.h"
#include "window/controls/form_widget.h"
#include "window/controls/menus.h"
#include "window/controls/paste_guard.h"
#include "window/controls/result_box.h"
#include "window/controls/shortcut_guard.h"
#include "window/controls/wheel_guard.h"

#include <QComboBox>
#include <QPushButton>

namespace window {

// Wires a row of the control table to its widget: Connect reads which handlers and guard flags the
// row sets, then hands the widget to the matching helper or connects its signal straight to the
// form. The helpers are made once, in the constructor, and shared by the controls connected later.
// The connected lambdas capture this object, so it has to stay for as long as a control can still
// emit.
ControlRoutes::ControlRoutes(form::CalculatorForm& form, const form::FormView& view, QWidget* window)
    : form_(form), view_(view), announcer_(new Announcer(window)), entries_(form), leaves_(form, window),
      wheel_(new WheelGuard(window)), shortcuts_(new ShortcutGuard(MenuShortcuts(), window)),
      pastes_(new PasteGuard(window)) {}

void ControlRoutes::Connect(const ControlDesign& design, QWidget* control) {
    // First, since a control's filters see its events last to first: the key handler judges a paste key before
    // the paste does, and in a number field Ctrl+V types a character that the handler swallows.
    if ((design.guards & kGuardPastes) != 0) {
        // A ResultBox is no QLineEdit, so TextPart would give null for it.
        if (auto* box = qobject_cast<ResultBox*>(control)) {
            pastes_->Guard(box);
        } else {
            pastes_->Guard(control, TextPart(control));
        }
    }
    if (design.click != nullptr) {
        QObject::connect(qobject_cast<QPushButton*>(control), &QPushButton::clicked, control,
                         [this, click = design.click, tells = design.tells] {
                             (form_.*click)();
                             // Read after the handler has run, so that the text told is the one it
                             // left: cmdAttReq tells txtAttClans, while cmdExit names no field and
                             // tells nothing.
                             if (tells.has_value()) {
                                 announcer_->Announce(QString::fromStdString(view_.Text(*tells)));
                             }
                         });
    }
    if (design.chosen != nullptr) {
        QObject::connect(qobject_cast<QComboBox*>(control), &QComboBox::activated, control,
                         [this, chosen = design.chosen] { (form_.*chosen)(); });
    }
    if (design.key != nullptr) {
        entries_.Watch(control, TextPart(control), design.key);
        // EachControlOnce admits a key handler only together with a leave handler, so for a row of
        // kControls this one is set.
        leaves_.Watch(control, design.leave);
    }
    if ((design.guards & kGuardWheel) != 0) {
        wheel_->Guard(qobject_cast<QComboBox*>(control));
    }
    if ((design.guards & kGuardShortcuts) != 0) {
        shortcuts_->Guard(control);
    }
}

} // namespace window
