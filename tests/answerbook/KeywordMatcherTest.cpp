/*
 * Tests how a chat message is turned into an answer line: keyword lookup, hour windows, weighted
 * draws, avoidance of recent lines and the branch that a line can open. Tables joins the built-in
 * rows with a matcher and passes the rows in on each send, while the matcher keeps the state
 * between messages, so messages sent through the same Tables influence one another. ScriptedDraws
 * takes the place of the random source, so a test can fix which line is drawn and read back the
 * ranges asked for.
 */
#include "answerbook/KeywordMatcher.h"
#include "answerbook/BuiltInTables.h"
#include "answerbook/ScriptedDraws.h"
#include "support/RowName.h"
#include <QSet>
#include <gtest/gtest.h>

using namespace Backpack;
using TestSupport::ScriptedDraws;

namespace {

/// The built-in tables with a matcher over them, as the component holds them.
struct Tables {
    QList<KeywordConfig> rows = BuiltInKeywordConfigs();
    QList<BranchConfig> branches = BuiltInBranchConfigs();
    KeywordMatcher matcher;
    Tables() { matcher.BuildKeywordMap(rows); }
    std::optional<KeywordMatcher::Match> Send(const QString& message, int hour, Draws& draws) {
        return matcher.FindKeywordMatch(rows, branches, message, hour, draws);
    }
};

/// The texts of the lines that could be drawn for `message` at `hour`: every draw that the
/// scripted generator can give, tried in turn.
QSet<QString> Candidates(const QString& message, int hour) {
    QSet<QString> out;
    // Each draw gets fresh Tables, because recent lines or an open branch left by one send would
    // change what the next could give. The upper limit has to cover the summed weight of the valid
    // lines, or the last ones would be missed.
    for (qint64 r = 0; r < 80; ++r) {
        Tables t;
        ScriptedDraws draws{r};
        if (const auto m = t.Send(message, hour, draws))
            out.insert(m->line.text);
    }
    return out;
}

QSet<QString> Set(std::initializer_list<const char16_t*> texts) {
    QSet<QString> out;
    for (const char16_t* t : texts)
        out.insert(QString::fromUtf16(t));
    return out;
}

} // namespace

TEST(BuiltInTables, HoldTheRowsKeysAndLinesAsWritten) {
    const auto rows = BuiltInKeywordConfigs();
    ASSERT_EQ(rows.size(), 18);
    const int lines[] = {5, 5, 5, 10, 5, 6, 16, 7, 5, 5, 5, 5, 5, 1, 3, 3, 3, 3};
    int keywords = 0;
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(rows[i].responses.size(), lines[i]) << "row " << i + 1;
        EXPECT_TRUE(rows[i].disableAiAfterTrigger);
        keywords += int(rows[i].keywords.size());
    }
    EXPECT_EQ(keywords, 109);
    // Two of the 109 written keywords add no key of their own, so a change to the tables may need
    // both counts adjusted.
    EXPECT_EQ(BuildKeywordMap(rows).size(), 107);
    EXPECT_EQ(rows[14].responses[0].text, QString::fromUtf16(u"雪是一种什么触感呢\u2026"));
    EXPECT_EQ(rows[1].responses[0].text, QString::fromUtf16(u"今天的午饭准备去吃什么\uFF1F"));
    EXPECT_EQ(rows[1].branchId, QStringLiteral("lunch_choice"));
    EXPECT_TRUE(rows[1].startBranchMode);
    EXPECT_EQ(rows[10].responses[2].unlockItemName, QStringLiteral("蝴蝶结"));
    EXPECT_FALSE(rows[13].responses[0].unlockItemOnSelect);

    const auto branches = BuiltInBranchConfigs();
    ASSERT_EQ(branches.size(), 1);
    EXPECT_EQ(branches[0].branchName, QStringLiteral("午饭选择"));
    EXPECT_TRUE(branches[0].branchKeywords[1].exitBranchMode);
    const auto songs = BuiltInSongChatConfigs();
    ASSERT_EQ(songs.size(), 1);
    EXPECT_TRUE(songs[0].isSpecialSong);
    EXPECT_EQ(songs[0].chatResponses.size(), 5);
    const auto general = BuiltInGeneralSongChatConfig();
    // The general table holds the special song's lines without the first, four of the five, in the
    // same order.
    EXPECT_EQ(general.generalChatResponses, songs[0].chatResponses.mid(1));
    EXPECT_FALSE(general.disableAiAfterTrigger);
    EXPECT_EQ(BuiltInProactiveDialogConfigs().at(0).dialogs.size(), 15);
}

TEST(ResponseOption, HourWindowsWrapAcrossMidnightAndEqualHoursAlwaysHold) {
    ResponseOption night;
    night.useTimeCondition = true;
    night.startHour = 22;
    night.endHour = 6;
    // The start hour is inside the window and the end hour outside: for 22 to 6, hours 22 and 5
    // pass and 6 fails.
    EXPECT_TRUE(night.IsTimeConditionMet(22));
    EXPECT_TRUE(night.IsTimeConditionMet(5));
    EXPECT_FALSE(night.IsTimeConditionMet(6));
    EXPECT_FALSE(night.IsTimeConditionMet(12));
    night.endHour = 22;
    EXPECT_TRUE(night.IsTimeConditionMet(3));
    // With start below end this is a plain window, and no hour up to 23 reaches 30.
    night.startHour = 30; // outside the day: a window that never opens, never undefined
    night.endHour = 40;
    EXPECT_FALSE(night.IsTimeConditionMet(23));
}

TEST(ResponseOption, TheIdIsAStableHashInEightUpperCaseDigits) {
    ResponseOption line;
    line.text = QStringLiteral("早上好");
    EXPECT_EQ(line.GetResponseId(),
              QStringLiteral("%1").arg(StableTextHash(line.text), 8, 16, QLatin1Char('0')).toUpper());
    EXPECT_EQ(StableTextHash(QString()), 2166136261u);           // FNV-1a offset basis
    EXPECT_EQ(StableTextHash(QStringLiteral("a")), 0xe40c292cu); // the published FNV-1a value
    // A row with nothing in it has an empty id, not the hash of an empty text.
    KeywordConfig empty;
    EXPECT_TRUE(empty.GetConfigId().isEmpty());
}

struct HourRow {
    const char* name;
    int hour;
    QSet<QString> lines;
};
VELMORA_ROW_PRINTS_ITS_NAME(HourRow)
class MorningWindows : public ::testing::TestWithParam<HourRow> {};

TEST_P(MorningWindows, DrawOnlyAmongTheLinesValidAtThatHour) {
    EXPECT_EQ(Candidates(QStringLiteral("早安"), GetParam().hour), GetParam().lines);
}
// Two lines are valid at all three hours, while the greeting changes: one at 8, another at 3 and
// none at 23. Comparing whole sets means that a line outside its window must be missing for every
// draw tried.
INSTANTIATE_TEST_SUITE_P(
    Hours, MorningWindows,
    ::testing::Values(HourRow{"at0830", 8, Set({u"早上好", u"我刚刚有记得打卡吗.....", u"不要忘记打卡"})},
                      HourRow{"at2330", 23, Set({u"我刚刚有记得打卡吗.....", u"不要忘记打卡"})},
                      HourRow{"at0300", 3,
                              Set({u"现在也太早了吧....哈....早上好", u"我刚刚有记得打卡吗.....",
                                   u"不要忘记打卡"})}),
    [](const auto& info) { return std::string(info.param.name); });

struct RouteRow {
    const char* name;
    const char16_t* message;
    const char16_t* key; // nullptr: no line
    const char16_t* unlock;
};
VELMORA_ROW_PRINTS_ITS_NAME(RouteRow)
class Routes : public ::testing::TestWithParam<RouteRow> {};

TEST_P(Routes, TheFirstContainedKeyInTableOrderWins) {
    Tables t;
    ScriptedDraws draws;
    const auto match = t.Send(QString::fromUtf16(GetParam().message), 12, draws);
    if (!GetParam().key) {
        EXPECT_FALSE(match);
        return;
    }
    ASSERT_TRUE(match);
    EXPECT_EQ(match->keyword, QString::fromUtf16(GetParam().key));
    EXPECT_EQ(match->line.unlockItemName,
              GetParam().unlock ? QString::fromUtf16(GetParam().unlock) : QString());
}
// Matching is by containment, with no regard to negation: 我不高兴 contains 高兴 and gets that row's
// line. The keyword reported is the stored lower-case key, so BRIMMO在吗 comes back as brimmo. The
// canteen message finds nothing because no branch is open.
INSTANTIATE_TEST_SUITE_P(Messages, Routes,
                         ::testing::Values(RouteRow{"NotHappyIsJoy", u"我不高兴", u"高兴", u"颜表情头"},
                                           RouteRow{"SadIsScar", u"好伤心", u"伤", nullptr},
                                           RouteRow{"NewYearIsJoy", u"新年快乐", u"快乐", u"颜表情头"},
                                           RouteRow{"CuteNameIsName", u"Brimsel可爱", u"brimsel", nullptr},
                                           RouteRow{"NameIgnoresCase", u"BRIMMO在吗", u"brimmo", nullptr},
                                           RouteRow{"Snow", u"外面下雪了", u"雪", u"对话框"},
                                           RouteRow{"OnlySpacesMatchNothing", u"   ", nullptr, nullptr},
                                           RouteRow{"CanteenOutsideTheBranch", u"去食堂吧", nullptr,
                                                    nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeywordMatcher, LunchOpensABranchWhoseRowAnswersAndClosesIt) {
    Tables t;
    ScriptedDraws draws;
    ASSERT_TRUE(t.Send(QStringLiteral("中午好"), 12, draws));
    EXPECT_EQ(t.matcher.CurrentBranchId(), QStringLiteral("lunch_choice"));
    // The open branch's rows answer this one: 点外卖吧 contains 外卖, and the row that matches also ends
    // the branch.
    const auto lunch = t.Send(QStringLiteral("点外卖吧"), 12, draws);
    ASSERT_TRUE(lunch);
    EXPECT_EQ(lunch->line.text, QStringLiteral("好，就听你的建议吧"));
    EXPECT_TRUE(t.matcher.CurrentBranchId().isEmpty());
    EXPECT_FALSE(t.Send(QStringLiteral("外卖"), 12, draws)); // the ordinary step has no such key

    ASSERT_TRUE(t.Send(QStringLiteral("中午好"), 12, draws));
    ASSERT_TRUE(t.Send(QStringLiteral("为什么"), 12, draws)); // outside the branch's rows
    // An answer from the ordinary table in between must leave the branch open.
    EXPECT_EQ(t.matcher.CurrentBranchId(), QStringLiteral("lunch_choice"));
    ASSERT_TRUE(t.Send(QStringLiteral("中午好"), 12, draws)); // re-entered, count reset
    EXPECT_EQ(t.matcher.BranchResponseCount(), 0);
    const auto canteen = t.Send(QStringLiteral("去食堂吧"), 12, draws);
    ASSERT_TRUE(canteen);
    EXPECT_EQ(canteen->line.text, QStringLiteral("去食堂的话更方便而且还便宜，有道理....."));
    EXPECT_TRUE(t.matcher.CurrentBranchId().isEmpty());
}

TEST(KeywordMatcher, FourHitsNeverRepeatOneOfTheLastThreeLines) {
    Tables t;
    // The why row has ten lines of weight 5: draw r picks line r / 5. Each hit first draws the
    // line the last hit gave, so only the avoidance can make it move on.
    ScriptedDraws draws{0, 0, 5, 5, 5, 10, 10, 10, 10};
    QStringList said;
    for (int i = 0; i < 4; ++i)
        said << t.Send(QStringLiteral("为什么"), 12, draws)->line.text;
    EXPECT_EQ(said[0], QStringLiteral("我很难回答你的问题....."));
    EXPECT_EQ(said[1], QStringLiteral("也许你说的是有道理的"));
    EXPECT_EQ(said[2], QStringLiteral("先专注眼下的工作吧"));
    // Three repeats in a row: the first line in list order that is not recent.
    EXPECT_EQ(said[3], QStringLiteral("保持开放的心态，对你来说尤为重要"));
}

TEST(KeywordMatcher, WithTwoValidLinesTheThirdHitStillDraws) {
    Tables t;
    ScriptedDraws draws;
    // At hour 23 two lines are valid, fewer than the three that are avoided, so by the third hit
    // both are recent. Avoidance then has to give way, or the message would go unanswered.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(t.Send(QStringLiteral("早安"), 23, draws)) << "hit " << i + 1;
    const auto single =
        t.matcher.SelectRandomResponse(t.rows[13].responses, {}, QStringLiteral("恭喜发财"), 12, draws);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->text, QStringLiteral("借你吉言，恭喜发财"));
}

TEST(KeywordMatcher, CheckKeywordMatchRecordsNothing) {
    Tables t;
    ScriptedDraws draws;
    const auto match = t.matcher.CheckKeywordMatch(t.rows, QStringLiteral("晚安"), 22, draws);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->keyword, QStringLiteral("晚安"));
    EXPECT_TRUE(t.rows[2].responses.first().text == match->line.text);
    EXPECT_FALSE(t.matcher.IsResponseInRecentList(QStringLiteral("晚安"), match->line.text));
    // 中午好 opens the lunch branch when it goes through FindKeywordMatch, but a mere check has to
    // leave the branch closed.
    EXPECT_FALSE(
        t.matcher.CheckKeywordMatch(t.rows, QStringLiteral("中午好"), 12, draws)->row.isBranchResponse);
    EXPECT_TRUE(t.matcher.CurrentBranchId().isEmpty());
}

struct WeightRow {
    const char* name;
    std::vector<int> weights;
    qint64 draw;
    int expected;         // index of the line drawn
    qint64 expectedRange; // the total the draw was asked for
};
VELMORA_ROW_PRINTS_ITS_NAME(WeightRow)
class Weights : public ::testing::TestWithParam<WeightRow> {};

TEST_P(Weights, DrawByRunningSums) {
    QList<ResponseOption> lines;
    for (int w : GetParam().weights) {
        ResponseOption line;
        line.weight = w;
        line.text = QString::number(lines.size());
        lines << line;
    }
    // The pointers are taken in a second loop because appending to the list can move its elements,
    // and addresses taken while it grew could dangle.
    QList<const ResponseOption*> valid;
    for (const auto& line : lines)
        valid << &line;
    ScriptedDraws draws{GetParam().draw};
    EXPECT_EQ(SelectWeightedRandom(valid, draws).text, QString::number(GetParam().expected));
    // One draw is made even when the total is 0, so the number of draws used up does not depend on
    // the weights.
    ASSERT_EQ(draws.ranges.size(), 1u);
    EXPECT_EQ(draws.ranges[0], GetParam().expectedRange);
}
// A draw picks the first line whose running sum exceeds it. Weights 5, 0, 5 give sums 5, 5, 10, so
// draw 5 passes the first two and takes index 2. In the overflow row the first two weights add up
// to 4294967294, which that draw does not stay below, so it takes the last line; a 32-bit signed
// sum would have overflowed. With a total of 0 no sum exceeds the draw, and the last line is
// taken.
INSTANTIATE_TEST_SUITE_P(
    Tables, Weights,
    ::testing::Values(WeightRow{"FirstBand", {5, 5, 5}, 4, 0, 15},
                      WeightRow{"LastBand", {5, 5, 5}, 14, 2, 15},
                      WeightRow{"ZeroWeightSkipped", {5, 0, 5}, 5, 2, 10},
                      WeightRow{"AllZeroTakesTheLast", {0, 0}, 0, 1, 0},
                      WeightRow{"NegativeCountsAsZero", {-100, 5}, 0, 1, 5},
                      WeightRow{"AllNegativeTakesTheLast", {-1, -2}, 0, 1, 0},
                      WeightRow{
                          "OverflowSumsIn64Bits", {2147483647, 2147483647, 1}, 4294967294, 2, 4294967295}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeededDraws, StayInRangeAndGiveZeroForEmptyRanges) {
    SeededDraws draws(42);
    EXPECT_EQ(draws.Next(0), 0);
    EXPECT_EQ(draws.Next(-5), 0);
    for (int i = 0; i < 1000; ++i) {
        const qint64 r = draws.Next(7);
        ASSERT_TRUE(r >= 0 && r < 7);
        // The 1 is widened before the shift, since shifting a 32-bit int by 40 is undefined.
        const qint64 wide = draws.Next(qint64(1) << 40);
        ASSERT_TRUE(wide >= 0 && wide < (qint64(1) << 40));
    }
    // Equal seeds must give equal sequences, so that a run can be repeated.
    SeededDraws a(7), b(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Next(1000), b.Next(1000));
}
