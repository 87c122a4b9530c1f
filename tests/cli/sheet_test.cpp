// SPDX-License-Identifier: MIT
#include "cli/battle_sheet.h"
#include "support/case_name.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The seven fields of a battle in their fixed order, then four worked results. Every sheet in
// these tests gets this line first, whatever order its own columns come in, and even when it is
// empty or its column line is refused.
constexpr std::string_view kHeader = "def_race,def_ratio,def_clans,posts,att_race,att_ratio,att_clans,winner,survivors,"
                                     "result,att_clans_needed\n";
// The typical battle: Birdmen hold 54 clans against 66 Fascists.
constexpr std::string_view kTypicalAnswer =
    "Birdmen,5,54,52,Fascist,15,66,attacker,1,ATTACKING: Fascist win with  1 clans surviving the battle,66\n";

// The texts are copied out of the streams, so a result outlives the call that made it and the
// checks can look at all three parts.
struct Worked {
    std::string answers;
    std::string errors;
    cli::SheetCount count;
};

// Runs a whole sheet through memory streams. Answers and errors go to separate streams, so a test
// can show that a complaint never lands among the answers.
Worked Work(std::string_view sheet, cli::Format format = cli::Format::Csv) {
    std::istringstream in{std::string(sheet)};
    std::ostringstream answers;
    std::ostringstream errors;
    const cli::SheetCount count = cli::WorkSheet(in, format, answers, errors);
    return {answers.str(), errors.str(), count};
}

// The views point at string literals, which live as long as the program; a view of a temporary
// string would dangle by the time the case runs.
struct SheetCase {
    const char* name;
    std::string_view sheet;
    std::string_view answers; // after the header
};

class SheetFormsTest : public testing::TestWithParam<SheetCase> {};

// The same battle, however a sheet writes it.
TEST_P(SheetFormsTest, ReadsTheBattle) {
    const Worked worked = Work(GetParam().sheet);
    // Compares the whole output, so a stray or missing line fails as well as a wrong value. A
    // sheet with no battles still has to give the header alone, without an error.
    EXPECT_EQ(worked.answers, std::string(kHeader) + std::string(GetParam().answers));
    EXPECT_EQ(worked.errors, "");
    EXPECT_EQ(worked.count.unreadable, 0U);
}

// An empty ratio takes the one its race brings, and empty posts take the ceiling for the clans: 54
// clans give 52. In the quoted case the defence is 54 × 5 × 3.6 = 972 against 6 × 15 = 90, and 882
// / 5 / 3.6 leaves 49. The byte order mark is a literal of its own because the letters of "def"
// are hex digits and would otherwise be read as part of the last escape.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetFormsTest,
    testing::Values(
        SheetCase{"ColumnsInAnyOrder", "att_clans,att_race,def_clans,def_race\n66,Fascist,54,Birdmen\n",
                  kTypicalAnswer},
        SheetCase{"EmptyFieldsTakeTheWindowsValues",
                  "def_race,def_ratio,def_clans,posts,att_race,att_ratio,att_clans\nBirdmen,,54,,Fascist,,66\n",
                  kTypicalAnswer},
        SheetCase{"QuotedFieldsBlanksAndCrLf",
                  "\"def_race\" , def_clans,att_race,att_clans\r\n \"Birdmen\" ,\"54\", Fascist ,\"6\"\r\n",
                  "Birdmen,5,54,52,Fascist,15,6,defender,49,DEFENDING: Birdmen win with  49 clans surviving the "
                  "battle,66\n"},
        SheetCase{"ByteOrderMarkAndBlankLines",
                  "\xEF\xBB\xBF"
                  "def_race,def_clans,att_race,att_clans\n\n"
                  "Birdmen,54,Fascist,66\n\n",
                  kTypicalAnswer},
        SheetCase{"LastLineWithoutItsBreak", "def_race,def_clans,att_race,att_clans\nBirdmen,54,Fascist,66",
                  kTypicalAnswer},
        SheetCase{"NoBattles", "def_clans\n", ""}, SheetCase{"NothingAtAll", "", ""},
        // Bounds as the fields' leave rules hold them; a number is written as the window writes one.
        SheetCase{"FieldsHeldToTheirBounds",
                  "def_ratio,def_clans,posts,att_ratio,att_clans\n-3,007654321,999,0.5,12.50\n",
                  ",1,100000,366,,1,12.5,defender,99999,DEFENDING: Defending Race win with  99999 clans surviving the "
                  "battle,1930001\n"}),
    testing_support::CaseName{});

struct BadLineCase {
    const char* name;
    std::string_view line;
    std::string_view error; // after "line 3: "
};

class BadLineTest : public testing::TestWithParam<BadLineCase> {};

// A line that cannot be read is named with its number and its fault; the lines around it are worked all the same,
// and no part of it reaches the answers.
TEST_P(BadLineTest, IsNamedAndPassedOver) {
    // The bad line stands third, counting the column line as the first, between two good battles.
    // The one after it shows that reading picks up again at the next line.
    const std::string sheet = "def_race,def_clans,att_race,att_clans\nBirdmen,54,Fascist,66\n" +
                              std::string(GetParam().line) + "\nBirdmen,54,Fascist,66\n";
    const Worked worked = Work(sheet);
    EXPECT_EQ(worked.answers, std::string(kHeader) + std::string(kTypicalAnswer) + std::string(kTypicalAnswer));
    EXPECT_EQ(worked.errors, "line 3: " + std::string(GetParam().error) + "\n");
    EXPECT_EQ(worked.count.worked, 2U);
    // Counts lines, not faults: a line with two unreadable fields has both named, joined by a
    // semicolon, and still adds one.
    EXPECT_EQ(worked.count.unreadable, 1U);
}

// The sheet is stricter than battle::ReadNumber, which would take 54 from '54 clans' and 1 from
// '1e3'; here the whole text must be a number. In the long text, the part kept is 39 bytes of
// UTF-8 and the next letter takes two, so a cut at 40 bytes would split that letter. That text is
// quoted because it contains a comma.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadLineTest,
    testing::Values(
        BadLineCase{"MissingColumn", "Birdmen,54,Fascist", "3 fields where the first line names 4"},
        BadLineCase{"ExtraColumn", "Birdmen,54,Fascist,66,1", "5 fields where the first line names 4"},
        BadLineCase{"UnknownRace", "Orc,54,Fascist,66",
                    "def_race: 'Orc' is not a race (the races are Fed, Lizard, Birdmen, Fascist, Privateer, Cyborg, "
                    "Crystal, Empire, Robot, Rebel, Colonial)"},
        BadLineCase{"RaceInTheWrongCase", "Birdmen,54,fascist,66",
                    "att_race: 'fascist' is not a race (the races are Fed, Lizard, Birdmen, Fascist, Privateer, "
                    "Cyborg, Crystal, Empire, Robot, Rebel, Colonial)"},
        BadLineCase{"TextWhereANumberBelongs", "Birdmen,54 clans,Fascist,1e3",
                    "def_clans: '54 clans' is not a number; att_clans: '1e3' is not a number"},
        BadLineCase{"ControlCharactersShownAsEscapes", "Birdmen,\x1b[2J,Fascist,66",
                    "def_clans: '\\x1b[2J' is not a number"},
        // A long text is cut short between characters, never inside one.
        BadLineCase{
            "LongTextCutShort",
            "Birdmen,54,Fascist,\"\u0414\u0435\u0441\u044f\u0442\u044c, "
            "\u0434\u0432\u0430\u0434\u0446\u0430\u0442\u044c \u043a\u043b\u0430\u043d\u043e\u0432\"",
            "att_clans: '\u0414\u0435\u0441\u044f\u0442\u044c, \u0434\u0432\u0430\u0434\u0446\u0430\u0442\u044c "
            "\u043a\u043b\u0430\u043d'... is not a number"},
        BadLineCase{"DoubledQuotesAreOneQuote", "Birdmen,\"5\"\"4\",Fascist,66", "def_clans: '5\"4' is not a number"},
        BadLineCase{"TextAfterAClosingQuote", "Birdmen,\"54\"x,Fascist,66",
                    "text after a quoted field's closing quote"}),
    testing_support::CaseName{});

TEST(SheetTest, AQuoteLeftOpenIsNamedAtItsLine) {
    const Worked worked = Work("def_clans,att_clans\n1,2\n\"3,4\n5,6\n");
    EXPECT_EQ(worked.errors, "line 3: a quoted field is not closed\n");
    EXPECT_EQ(worked.count.worked, 1U);
}

TEST(SheetTest, AHeaderThatNamesNoColumnEndsTheSheet) {
    // std::pair turns both literals into plain pointers, so the two entries share one type
    // although their texts differ in length; the braced list needs that. The second sheet shows
    // that blank lines before the column line are passed over but still counted.
    for (const auto& [sheet, error] : {
             std::pair{"Birdmen,54,Fascist,66\n1,2,3,4\n",
                       "line 1: the first line names the columns, and 'Birdmen' is none of def_race, def_ratio, "
                       "def_clans, posts, att_race, att_ratio, att_clans\n"},
             std::pair{"\n\nposts,def_clans,posts\n", "line 3: the column posts is named twice\n"},
         }) {
        const Worked worked = Work(sheet);
        EXPECT_EQ(worked.answers, kHeader);
        EXPECT_EQ(worked.errors, error);
        // Only the column line counts as unreadable; the battles below it are not tried, since
        // nothing says what their fields mean.
        EXPECT_EQ(worked.count.unreadable, 1U);
    }
}

// A line past any battle's length is refused without being held whole.
TEST(SheetTest, AnEndlessLineIsRefused) {
    // Three times the limit of 1048576 characters. The rest of the long line must be skipped up to
    // its break, or its tail would be taken for further battles and 54 would not be the only one
    // worked.
    const Worked worked = Work("def_clans\n" + std::string(3 << 20, '1') + "\n54\n");
    EXPECT_EQ(worked.errors, "line 2: longer than 1048576 characters\n");
    EXPECT_EQ(worked.count.worked, 1U);
}

TEST(SheetTest, JsonLinesGiveNumbersAsNumbersAndWhatIsMissingAsNull) {
    // The second battle has no attackers, so it has no winner, yet the clans needed are still
    // worked out: the defence is 54 × 3.6 = 194.4, so 195 clans would leave 0.6 of a clan and 196
    // leave one whole.
    const Worked worked =
        Work("def_race,def_clans,att_race,att_clans\nBirdmen,54,Fascist,66\n,54,,\n", cli::Format::JsonLines);
    EXPECT_EQ(worked.answers,
              "{\"def_race\":\"Birdmen\",\"def_ratio\":5,\"def_clans\":54,\"posts\":52,\"att_race\":\"Fascist\","
              "\"att_ratio\":15,\"att_clans\":66,\"winner\":\"attacker\",\"survivors\":1,\"result\":\"ATTACKING: "
              "Fascist win with  1 clans surviving the battle\",\"att_clans_needed\":66}\n"
              "{\"def_race\":null,\"def_ratio\":1,\"def_clans\":54,\"posts\":52,\"att_race\":null,\"att_ratio\":1,"
              "\"att_clans\":0,\"winner\":null,\"survivors\":null,\"result\":\"Complete all entries to get a "
              "result!\",\"att_clans_needed\":196}\n");
}

// Each battle is answered by itself: the window's rotating messages never carry over from one line to the next.
TEST(SheetTest, EveryIncompleteBattleGetsTheFirstMessage) {
    const Worked worked = Work("def_clans\n0\n0\n0\n");
    // No clans allow no posts, and even an empty planet needs one attacking clan.
    EXPECT_EQ(worked.answers, std::string(kHeader) + ",1,0,0,,1,0,,,Complete all entries to get a result!,1\n"
                                                     ",1,0,0,,1,0,,,Complete all entries to get a result!,1\n"
                                                     ",1,0,0,,1,0,,,Complete all entries to get a result!,1\n");
}

// A sheet that arrives a line at a time, as from a script that waits for each answer: before it hands over a line,
// it records how many answers have gone out.
class Trickle : public std::streambuf {
public:
    // Keeps a reference to the answers, so that stream must outlive this buffer. Each line needs
    // at least one character, because underflow returns the first.
    Trickle(std::vector<std::string> lines, const std::ostringstream& answers)
        : lines_(std::move(lines)), answers_(answers) {}
    std::vector<std::size_t> answersSeen;

protected:
    // The stream calls this only once the current line is used up, which is the moment a real
    // reader would wait for input. The end of the sheet adds no record.
    int_type underflow() override {
        if (next_ == lines_.size()) {
            return traits_type::eof();
        }
        const std::string text = answers_.str();
        // Each answer is one line, so line breaks count answers; the header counts as one too.
        answersSeen.push_back(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
        std::string& line = lines_[next_++];
        // The read area points straight into the stored string, so lines_ must not change while
        // the sheet is read.
        setg(line.data(), line.data(), line.data() + line.size());
        // The conversion keeps a byte above 127 from being taken for the end of input.
        return traits_type::to_int_type(line[0]);
    }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    const std::ostringstream& answers_;
};

TEST(SheetTest, EachAnswerGoesOutBeforeTheNextLineIsWaitedFor) {
    std::ostringstream answers;
    std::ostringstream errors;
    // Reading ahead by even one line, or holding answers back until the end, would make the
    // recorded counts smaller.
    Trickle trickle({"def_clans,att_clans\n", "1,2\n", "3,4\n", "x,4\n", "5,6\n"}, answers);
    std::istream sheet(&trickle);
    cli::WorkSheet(sheet, cli::Format::Csv, answers, errors);
    // The header goes out before the first battle is waited for; the unreadable line gives no answer.
    EXPECT_EQ(trickle.answersSeen, (std::vector<std::size_t>{0, 1, 2, 3, 3}));
}

} // namespace
