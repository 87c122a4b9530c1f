// SPDX-License-Identifier: MIT
#include "form/calculator_form.h"
#include "support/memory_view.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Picture = testing_support::MemoryView::Picture;
using testing_support::MemoryView;

// Tests the background switch of the calculator form by clicking it and reading back what the form
// left in a MemoryView. The view's tag holds the on/off flag as text, and each click turns it
// over. Switching on asks for the picture file, and a failure there ends in a message box, while
// switching off only removes the picture.
const std::string kMissingText = "File not found : MRB_Bck1.bmp\nThe background file must be in same path as MRB!\n";

class BackgroundToggleTest : public testing::Test {
protected:
    // Form_Load sets the flag to "1", so the first click in a test switches the background off.
    void SetUp() override { form.Form_Load(); }

    // Declared before the form, which is built on it and must not outlive it.
    MemoryView view;
    form::CalculatorForm form{view};
};

TEST_F(BackgroundToggleTest, WithTheFileSwitchesBetweenNoneAndTheFile) {
    view.pictureLoader = [](const std::filesystem::path&) { return true; };
    form.Background_Toggle_Click();
    EXPECT_EQ(view.tag, "0");
    EXPECT_EQ(view.picture, Picture::None);
    form.Background_Toggle_Click();
    EXPECT_EQ(view.tag, "1");
    EXPECT_EQ(view.picture, Picture::FromFile);
    // Two clicks but one request: switching off does not look for the file.
    ASSERT_EQ(view.pictureRequests.size(), 1U);
    EXPECT_EQ(view.pictureRequests[0], std::filesystem::path("/opt/mirebolt") / "MRB_Bck1.bmp");
    form.Background_Toggle_Click();
    EXPECT_EQ(view.picture, Picture::None);
    EXPECT_TRUE(view.messageBoxes.empty());
}

// Without the file: off, then the message and no picture, then nothing visible changes, then the message again.
TEST_F(BackgroundToggleTest, WithoutTheFileReportsItEachTimeItIsSwitchedOn) {
    // The flag turns over even when the picture cannot be loaded. After the failed second click it
    // is "1", so the third click switches off without a message and only the fourth tries again.
    const std::array<std::string, 4> tags = {"0", "1", "0", "1"};
    const std::array<std::size_t, 4> messages = {0, 1, 1, 2};
    for (std::size_t toggle = 0; toggle < tags.size(); ++toggle) {
        form.Background_Toggle_Click();
        EXPECT_EQ(view.tag, tags[toggle]) << toggle;
        EXPECT_EQ(view.picture, Picture::None) << toggle;
        EXPECT_EQ(view.messageBoxes.size(), messages[toggle]) << toggle;
    }
    for (const MemoryView::MessageBox& box : view.messageBoxes) {
        EXPECT_EQ(box.text, kMissingText);
        EXPECT_EQ(box.title, "**Deferred Error **");
        EXPECT_EQ(box.style, 65600);
    }
}

TEST_F(BackgroundToggleTest, AFailureFindingTheProgramCountsAsAMissingFile) {
    view.programDirectory = []() -> std::filesystem::path { throw std::runtime_error("no program path"); };
    form.Background_Toggle_Click();
    // The first click only switches off; this one needs the program's directory, and the exception
    // must end in the usual message instead of leaving the handler.
    form.Background_Toggle_Click();
    EXPECT_EQ(view.tag, "1");
    EXPECT_EQ(view.picture, Picture::None);
    ASSERT_EQ(view.messageBoxes.size(), 1U);
    EXPECT_EQ(view.messageBoxes[0].text, kMissingText);
}

// Any flag text that does not read as 0 counts as on.
TEST_F(BackgroundToggleTest, FlagIsReadAsANumber) {
    view.tag = "";
    form.Background_Toggle_Click();
    EXPECT_EQ(view.tag, "1");
    // The form itself writes only "0" and "1" in these tests. A 7 still counts as on, so the click
    // switches off and writes a plain "0".
    view.tag = "7";
    form.Background_Toggle_Click();
    EXPECT_EQ(view.tag, "0");
}

} // namespace
