#pragma once

#include "form/calculator_form.h"
#include "form/form_view.h"

#include <QMainWindow>

#include <array>
#include <string>

class QAction;
class QComboBox;
class QWidget;

namespace window {

class BackgroundWidget;
class FieldEvents;

// The calculator's one window. It lays out the controls, shows what the form logic writes, and turns every
// click, key, leave and menu choice into a call of the form's handler for it.
class ZiZore : public QMainWindow, public form::FormView {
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

private:
    void CreateControls();
    void CreateMenus();
    void ConnectHandlers();
    QWidget* Widget(form::Control control) const;
    QComboBox* Combo(const char* name) const;

    BackgroundWidget* background_;
    form::CalculatorForm form_{*this};
    FieldEvents* fieldEvents_;
    std::string tag_;
};

} // namespace window
