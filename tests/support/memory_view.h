// SPDX-License-Identifier: MIT
#pragma once

#include "form/form_view.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// The colours the real window gives its sides' race boxes and the result line at start.
inline constexpr form::Colour kRed{255, 0, 0};
inline constexpr form::Colour kYellow{255, 255, 0};
inline constexpr form::Colour kGreen{0, 255, 0};

// A window kept in memory: it starts as the real window does and records what the logic does to it.
class MemoryView : public form::FormView {
public:
    // BuiltIn is the starting state, None follows ClearPicture, and FromFile is reached only
    // through a load that succeeded.
    enum class Picture { BuiltIn, None, FromFile };

    struct MessageBox {
        std::string text;
        int style = 0;
        std::string title;
    };

    // One entry per SetText call, oldest first, repeated values included. Texts a test puts
    // straight into the map leave no entry, so the list holds only what went through the
    // interface.
    struct Write {
        form::Control control;
        std::string text;
    };

    // Text looks controls up with at(), so asking for one without an entry throws
    // std::out_of_range instead of giving an empty text. SetText adds a missing entry.
    std::map<form::Control, std::string> texts = {
        {form::Control::txtMaxDps, "0"},
        {form::Control::txtDefClans, "0"},
        {form::Control::txtAttClans, "0"},
        {form::Control::cboDefRatio, "1"},
        {form::Control::cboAttRatio, "1"},
        {form::Control::cboRaceDef, "Defending Race"},
        {form::Control::cboRaceAtt, "Attacking Race"},
        {form::Control::TxtResult, ""},
    };
    // Only these three controls have a colour; ForeColor throws std::out_of_range for the others,
    // as at() does.
    std::map<form::Control, form::Colour> colours = {
        {form::Control::cboRaceDef, kRed},
        {form::Control::cboRaceAtt, kYellow},
        {form::Control::TxtResult, kGreen},
    };
    std::string tag;
    std::vector<Write> writes;
    std::vector<MessageBox> messageBoxes;
    Picture picture = Picture::BuiltIn;
    std::vector<std::filesystem::path> pictureRequests;
    // Decides whether a picture file loads; the default finds none.
    std::function<bool(const std::filesystem::path&)> pictureLoader = [](const std::filesystem::path&) {
        return false;
    };
    // Called anew at each request, so a test can swap in another directory, or a function that
    // throws, after the view is built.
    std::function<std::filesystem::path()> programDirectory = [] { return std::filesystem::path("/opt/mirebolt"); };
    bool ended = false;

    std::string Text(form::Control control) const override { return texts.at(control); }
    void SetText(form::Control control, std::string_view text) override {
        // The text arrives as a view into the caller's memory, so both the map and the record keep
        // their own copy.
        texts[control] = std::string(text);
        writes.push_back({control, std::string(text)});
    }
    form::Colour ForeColor(form::Control control) const override { return colours.at(control); }
    void SetResultColor(form::Colour colour) override { colours[form::Control::TxtResult] = colour; }
    std::string Tag() const override { return tag; }
    void SetTag(std::string_view newTag) override { tag = std::string(newTag); }
    int MsgBox(std::string_view text, int style, std::string_view title) override {
        messageBoxes.push_back({std::string(text), style, std::string(title)});
        // The same answer whatever the style, and without waiting, so a test runs on at once.
        return 1;
    }
    void ClearPicture() override { picture = Picture::None; }
    bool LoadPicture(const std::filesystem::path& file) override {
        // Recorded before the loader decides, so files that failed to load are listed too, in the
        // order they were tried.
        pictureRequests.push_back(file);
        if (!pictureLoader(file)) {
            // A failed load leaves the picture state as it was: after ClearPicture it stays None,
            // otherwise the earlier picture still counts as shown.
            return false;
        }
        picture = Picture::FromFile;
        return true;
    }
    std::filesystem::path ProgramDirectory() const override { return programDirectory(); }
    // Only raises the flag and returns, so code after the call still runs and the view can still
    // be inspected.
    void End() override { ended = true; }
};

} // namespace testing_support
