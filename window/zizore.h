// SPDX-License-Identifier: MIT
#pragma once

#include "form/calculator_form.h"
#include "form/form_view.h"
#include "window/controls/form_widget.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <string>

namespace window {

class BackgroundWidget;
class ControlRoutes;
class KeptInput;
class PictureLoader;

// The calculator's one window. It lays out the controls, shows what the form logic writes, and turns every
// click, key, leave and menu choice into a call of the form's handler for it.
class ZiZore : public QMainWindow, public form::FormView {
    Q_OBJECT

public:
    explicit ZiZore(QWidget* parent = nullptr);
    ~ZiZore() override;

    std::string Text(form::Control control) const override;
    void SetText(form::Control control, std::string_view text) override;
    form::Colour ForeColor(form::Control control) const override;
    void SetResultColor(form::Colour colour) override;
    std::string Tag() const override;
    void SetTag(std::string_view tag) override;
    int MsgBox(std::string_view text, int style, std::string_view title) override;
    void ClearPicture() override;
    bool LoadPicture(const std::filesystem::path& file) override;
    std::filesystem::path ProgramDirectory() const override;
    void End() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    const FormWidget& Widget(form::Control control) const;
    // The menu item that keys are the shortcut of, if any.
    QAction* MenuItemOfKeys(const QKeySequence& keys) const;

    BackgroundWidget* background_;
    KeptInput* keptInput_;
    std::unique_ptr<PictureLoader> pictures_;
    std::array<FormWidget, form::kControlCount> controls_;
    form::CalculatorForm form_{*this};
    // Owned here rather than by the window, so that it goes before the form it calls: the window's children go
    // only after the members, and their going moves the focus.
    std::unique_ptr<ControlRoutes> routes_;
    std::string tag_;
};

} // namespace window
