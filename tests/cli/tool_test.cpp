// SPDX-License-Identifier: MIT
#include "cli/tool.h"
#include "support/case_name.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One run of the tool: the command line and standard input it gets, and the exact status, output
// and error text it must answer with. The arguments and input are views, so they must point at
// text that outlives the suite, as string literals do; a view of a temporary string would dangle
// by the time the test runs. The expected texts are owning strings because many cases build them
// by joining pieces.
struct ToolCase {
    const char* name;
    std::vector<std::string_view> args;
    std::string_view in;
    int status;
    std::string out;
    std::string err;
};

class ToolTest : public testing::TestWithParam<ToolCase> {};

// The column line that starts CSV output, with its newline. It is a view, and a view does not turn
// into a std::string by itself, so a case that expects the header alone wraps it in one.
constexpr std::string_view kHeader = "def_race,def_ratio,def_clans,posts,att_race,att_ratio,att_clans,winner,survivors,"
                                     "result,att_clans_needed\n";

// Adds no newline of its own, so the line passed in must end with one, as kTypical's does.
std::string WithHeader(std::string_view line) {
    return std::string(kHeader) + std::string(line);
}

// Runs the tool in this process on string streams, so no real standard input or output is touched.
// The checks are EXPECT and not ASSERT: a wrong status still lets both texts be compared, and one
// run shows everything that differs. The texts must match to the byte, so a stray message on the
// error stream fails a case that expects none.
TEST_P(ToolTest, Answers) {
    std::istringstream in{std::string(GetParam().in)};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::RunTool(GetParam().args, in, out, err), GetParam().status);
    EXPECT_EQ(out.str(), GetParam().out);
    EXPECT_EQ(err.str(), GetParam().err);
}

// The answer shared by the four cases that fight 54 Birdmen against 66 Fascist clans. Those cases
// give only races and clans, so the ratios 5 and 15 and the 52 posts are values the tool must fill
// in itself. The two spaces before the 1 are part of the expected text.
const std::string kTypical = WithHeader(
    "Birdmen,5,54,52,Fascist,15,66,attacker,1,ATTACKING: Fascist win with  1 clans surviving the battle,66\n");
// A std::string and not a view, so that the cases below can append it with +.
const std::string kUsage = "Try 'mirebolt-battle --help' for more.\n";

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ToolTest,
    testing::Values(
        ToolCase{"OneBattleFromOptions",
                 {"--def-race", "Birdmen", "--def-clans", "54", "--att-race", "Fascist", "--att-clans", "66"},
                 "",
                 0,
                 kTypical,
                 ""},
        ToolCase{"OptionsWithEquals",
                 {"--def-race=Birdmen", "--def-clans=54", "--att-race=Fascist", "--att-clans=66"},
                 "",
                 0,
                 kTypical,
                 ""},
        ToolCase{"OptionsGiveEveryField",
                 {"--def-ratio", "2", "--posts", "7", "--att-ratio", "3", "--def-clans", "10", "--att-clans", "9",
                  "--format", "json"},
                 "",
                 0,
                 "{\"def_race\":null,\"def_ratio\":2,\"def_clans\":10,\"posts\":7,\"att_race\":null,\"att_ratio\":3,"
                 "\"att_clans\":9,\"winner\":\"attacker\",\"survivors\":0,\"result\":\"ATTACKING: Attacking Race win "
                 "with  0 clans surviving the battle\",\"att_clans_needed\":10}\n",
                 ""},
        ToolCase{"BattlesFromStandardInput",
                 {},
                 "def_race,def_clans,att_race,att_clans\nBirdmen,54,Fascist,66\n",
                 0,
                 kTypical,
                 ""},
        ToolCase{"DashIsStandardInput",
                 {"-"},
                 "def_race,def_clans,att_race,att_clans\nBirdmen,54,Fascist,66\n",
                 0,
                 kTypical,
                 ""},
        ToolCase{"AnUnreadableLineSetsTheStatus",
                 {},
                 "def_clans,att_clans\nBirdmen,66\n",
                 1,
                 std::string(kHeader),
                 "line 2: def_clans: 'Birdmen' is not a number\n"},
        ToolCase{"AFileThatIsNotThere",
                 {"no-such-battles.csv"},
                 "",
                 1,
                 "",
                 "mirebolt-battle: cannot read 'no-such-battles.csv'\n"},
        ToolCase{"Version", {"--version"}, "", 0, "mirebolt-battle " MIREBOLT_TEST_VERSION "\n", ""}),
    testing_support::CaseName{});

// Wrong options are named, nothing is worked, and the status says so.
INSTANTIATE_TEST_SUITE_P(
    WrongOptions, ToolTest,
    testing::Values(
        ToolCase{"UnknownOption",
                 {"--def-clan", "5"},
                 "",
                 2,
                 "",
                 std::string("mirebolt-battle: unknown option '--def-clan'\n") + kUsage},
        ToolCase{"OptionWithoutItsValue",
                 {"--def-clans"},
                 "",
                 2,
                 "",
                 std::string("mirebolt-battle: --def-clans needs a value\n") + kUsage},
        ToolCase{"NotANumber",
                 {"--att-clans", "many"},
                 "",
                 2,
                 "",
                 std::string("mirebolt-battle: --att-clans: 'many' is not a number\n") + kUsage},
        ToolCase{"NotARace",
                 {"--att-race", "Orcs"},
                 "",
                 2,
                 "",
                 std::string("mirebolt-battle: --att-race: 'Orcs' is not a race (the races are Fed, Lizard, "
                             "Birdmen, Fascist, Privateer, Cyborg, Crystal, Empire, Robot, Rebel, Colonial)\n") +
                     kUsage},
        ToolCase{"UnknownFormat",
                 {"--format", "xml"},
                 "",
                 2,
                 "",
                 std::string("mirebolt-battle: --format is csv or json, not 'xml'\n") + kUsage},
        ToolCase{"OptionsAndAFile",
                 {"--def-clans", "5", "battles.csv"},
                 "",
                 2,
                 "",
                 std::string("mirebolt-battle: a battle from options or a file of battles, not both\n") + kUsage},
        ToolCase{"TwoFiles",
                 {"a.csv", "b.csv"},
                 "",
                 2,
                 "",
                 std::string("mirebolt-battle: one file of battles at a time\n") + kUsage}),
    testing_support::CaseName{});

// Looks for pieces of the help and not its whole text, so the wording around them can change
// freely. One column and one race stand for their lists: att_clans_needed, the last in kHeader,
// and Colonial, the last race in the NotARace message.
TEST(ToolHelpTest, NamesEveryOptionColumnAndRace) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> args = {"--help"};
    EXPECT_EQ(cli::RunTool(args, in, out, err), 0);
    for (const std::string_view word :
         {"--def-race RACE", "--def-ratio N", "--def-clans N", "--posts N", "--att-race RACE", "--att-ratio N",
          "--att-clans N", "--format csv|json", "--version", "att_clans_needed", "Colonial", "Exit status"}) {
        // The word is printed on failure, since the loop would otherwise not show which one is
        // absent.
        EXPECT_NE(out.str().find(word), std::string::npos) << word;
    }
}

} // namespace
