// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace form {

// The window's controls that the logic reads or writes, by name.
enum class Control {
    txtMaxDps,
    txtDefClans,
    txtAttClans,
    cboDefRatio,
    cboAttRatio,
    cboRaceDef,
    cboRaceAtt,
    TxtResult,
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::TxtResult) + 1;

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// Message box styles are sums of these flags.
inline constexpr int kOkOnly = 0;
inline constexpr int kInformationIcon = 64;
inline constexpr int kSetForeground = 65536;
inline constexpr int kInfoBoxStyle = kOkOnly + kInformationIcon + kSetForeground;
static_assert(kInfoBoxStyle == 65600);

// What the calculator's logic needs from its window. Text is UTF-8. Writing a text raises none of the
// control's key or leave handlers.
class FormView {
public:
    virtual ~FormView() = default;

    virtual std::string Text(Control control) const = 0;
    virtual void SetText(Control control, std::string_view text) = 0;
    virtual Colour ForeColor(Control control) const = 0;
    virtual void SetResultColor(Colour colour) = 0;

    // The window's background flag.
    virtual std::string Tag() const = 0;
    virtual void SetTag(std::string_view tag) = 0;

    // Shows a modal message box and returns the button that closed it.
    virtual int MsgBox(std::string_view text, int style, std::string_view title) = 0;

    virtual void ClearPicture() = 0;
    // False when the file is missing, unreadable or not a picture; the picture is then left as it was.
    virtual bool LoadPicture(const std::filesystem::path& file) = 0;
    virtual std::filesystem::path ProgramDirectory() const = 0;

    // Closes the window and ends the program.
    virtual void End() = 0;
};

} // namespace form
