// SPDX-License-Identifier: MIT
#include "form/calculator_form.h"
#include "support/memory_view.h"

#include <gtest/gtest.h>

namespace {

using form::Control;
using testing_support::MemoryView;

// The boxes are compared with this text whole, so a changed line break, capital or space fails the
// test. The opening newline makes an empty line above the fifteen, and the space after 'Calc Att
// Clans' in step 5 belongs to the expected text.
const std::string kGuide = "\nYou can enter data in any order you like, but for"
                           "\nbest results use the following method..."
                           "\n"
                           "\n1.  Select races (for auto-ratio update)"
                           "\n2.  Adjust Ratio's according to Hconfig settings"
                           "\n3.  Enter number of clans on planet"
                           "\n4.  The number Defense Posts is updated automatically or manually"
                           "\n5.  Enter number of clans attacking the planet or click on 'Calc Att Clans' "
                           "\n6.  Run the simulation"
                           "\n"
                           "\nTips:"
                           "\n"
                           "\nDon't enter text at 2,3,4, 0r 5 (Numerics only!), MRB ignores any text!"
                           "\nClicking the 'Calc Att Clans' button displays required attacking clans"
                           "\nCopy the result to clipboard for pasting elsewhere";

// Begins with its own line breaks so that it can be joined straight onto the e-mail line: the
// first newline ends that line and the next three leave three empty lines before "The purpose".
const std::string kAboutTail = "\n"
                               "\n"
                               "\n"
                               "\nThe purpose of MRB is to make it easier to"
                               "\ncalculate the outcome of planetary ground"
                               "\nattacks in the excellent game, Starquay"
                               "\n"
                               "\nApart from that its completely useless ;-)"
                               "\n"
                               "\nDisclaimer:"
                               "\nYou use this program entirely at your own risk"
                               "\n"
                               "\nAny comments, bugs reports to the above email";

class InfoBoxesTest : public testing::Test {
protected:
    MemoryView view;
    // Must stay declared after the view: members are built in order of declaration, and the form
    // is handed the view when it is built. GoogleTest makes a new fixture for each test, so no box
    // or text carries over from one to the next.
    form::CalculatorForm form{view};
};

// Two clicks on the same form show that the text is built afresh: lines kept from the first click
// would make the second box longer than the guide.
TEST_F(InfoBoxesTest, GuideShowsTheSameFifteenLinesEachTime) {
    form.Howto_Click();
    form.Howto_Click();
    ASSERT_EQ(view.messageBoxes.size(), 2U);
    for (const MemoryView::MessageBox& box : view.messageBoxes) {
        EXPECT_EQ(box.text, kGuide);
        EXPECT_EQ(box.title, "How to use Mirebolt v2.2...");
        EXPECT_EQ(box.style, 65600);
    }
}

TEST_F(InfoBoxesTest, AboutAfterTheGuideShowsOnlyTheAboutLines) {
    form.Howto_Click();
    form.About_Click();
    // Has to stop the test on failure, because indexing the second box below would be undefined
    // with fewer than two.
    ASSERT_EQ(view.messageBoxes.size(), 2U);
    const MemoryView::MessageBox& about = view.messageBoxes[1];
    EXPECT_EQ(about.title, "About Mirebolt v2.2...");
    EXPECT_EQ(about.style, 65600);
    // The two literals are merged before the plus is applied, so the plus joins a literal to a
    // std::string, which the language allows. Guide lines left over from the first click would
    // show up here as extra text.
    EXPECT_EQ(about.text, "\nMirebolt 2.3.0 by the Mirebolt project, December 2026"
                          "\nE-mail: maintainers@mirebolt.invalid" +
                              kAboutTail);
}

TEST_F(InfoBoxesTest, BoxesChangeNoField) {
    // Setting the map directly bypasses SetText, so the list of writes is still empty when the
    // boxes open.
    view.texts[Control::txtDefClans] = "54";
    view.texts[Control::TxtResult] = "DEFENDING: Fed win with  26 clans surviving the battle";
    const auto before = view.texts;
    form.Howto_Click();
    form.About_Click();
    EXPECT_EQ(view.texts, before);
    // Catches what the comparison of texts cannot: a field written again with the value it already
    // had.
    EXPECT_TRUE(view.writes.empty());
}

} // namespace
