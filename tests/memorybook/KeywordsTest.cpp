/*
 * Checks how chat messages become keywords, how a keyword gets its type, and how a whole
 * conversation is summed up in a few lines of text. The three functions are plain ones that take
 * their input and return a result, so the tests need no engine or scene. Extraction runs over a
 * table of named rows, and the order of the keywords is part of the expectation.
 */
#include "memorybook/Keywords.h"
#include "support/RowName.h"
#include <gtest/gtest.h>

using namespace DeepSeek::MemoryBook;

namespace {

struct KeywordRow {
    const char* name;
    QString message;
    QStringList keywords;
};
VELMORA_ROW_PRINTS_ITS_NAME(KeywordRow)

class Keywords : public ::testing::TestWithParam<KeywordRow> {};

TEST_P(Keywords, AreExtractedInTheirThreeSourcesOrder) {
    EXPECT_EQ(ExtractKeywords(GetParam().message), GetParam().keywords);
}

// In the row of fifteen the run is cut at 12 and the remaining three characters are dropped. In
// AtMostFive the whole run takes the first place, four feelings follow, and the last two no longer
// fit.
INSTANTIATE_TEST_SUITE_P(
    Messages, Keywords,
    ::testing::Values(
        KeywordRow{"DislikeOfSpicyFood",
                   QStringLiteral("我不喜欢吃辣"),
                   {QStringLiteral("喜欢"), QStringLiteral("喜欢吃辣"), QStringLiteral("不喜欢吃辣")}},
        KeywordRow{"NarrationInParentheses", QStringLiteral("（旁白）我今天去公园散步了"), {}},
        KeywordRow{"FifteenIdeographs",
                   QStringLiteral("春夏秋冬山川河流草木花鸟虫鱼云"),
                   {QStringLiteral("春夏秋冬山川河流草木花鸟")}},
        KeywordRow{"CueAtTheEnd", QStringLiteral("我真的喜欢"), {QStringLiteral("喜欢")}},
        KeywordRow{"PunctuationRemoved", QStringLiteral("他说擅长（画画）。"), {QStringLiteral("擅长画画")}},
        KeywordRow{"AtMostFive",
                   QStringLiteral("开心高兴快乐满意兴奋期待"),
                   {QStringLiteral("开心高兴快乐满意兴奋期待"), QStringLiteral("开心"),
                    QStringLiteral("高兴"), QStringLiteral("快乐"), QStringLiteral("满意")}},
        KeywordRow{"EmojiAndRareIdeographs",
                   QStringLiteral("😀𠀀𠀁喜欢🍰蛋糕"),
                   {QStringLiteral("喜欢"), QStringLiteral("喜欢🍰蛋糕")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Keywords, AreClassifiedByTheFirstTableTheyMatch) {
    // 不喜欢吃辣 also contains 喜欢 but must come out as Dislike, so the order of the tables matters. A
    // word that matches none, like 公园, is Custom.
    const std::pair<const char*, MemoryBookDataType> rows[] = {
        {"喜欢吃辣", MemoryBookDataType::Preference}, {"不喜欢吃辣", MemoryBookDataType::Dislike},
        {"担心", MemoryBookDataType::Emotion},        {"期待周末", MemoryBookDataType::Interest},
        {"讨厌", MemoryBookDataType::Dislike},        {"擅长画画", MemoryBookDataType::Personality},
        {"公园", MemoryBookDataType::Custom},
    };
    for (const auto& [word, type] : rows)
        EXPECT_EQ(ClassifyKeyword(QString::fromUtf8(word)), type) << word;
}

TEST(Keywords, ALongMessageTakesNoTimeToSpeakOf) {
    // 10003 ideographs make 833 runs of twelve and a last one of seven. The 833 are alike and
    // collapse into one keyword.
    const QString message = QString(10000, QChar(0x4E2D)) + QStringLiteral("我喜欢");
    const QStringList keywords = ExtractKeywords(message);
    EXPECT_EQ(keywords.size(), 3); // 12 of 中 once, the last run with 我喜欢, and 喜欢
    EXPECT_EQ(keywords.front().size(), 12);
}

ConversationEntry User(const QString& text) {
    return {text, true, {}};
}
ConversationEntry Reply(const QString& text) {
    return {text, false, {}};
}

TEST(LocalSummary, ListsCountsTopicsPreferencesEmotionsAndHighlights) {
    // 26 characters, one more than a highlight shows, so the last is replaced by dots.
    const QString longLine = QStringLiteral("我最近在学习编程，每天都写很多代码，真的很开心啊啊啊");
    const QString summary =
        CreateSummaryFromHistory({User(QStringLiteral("我喜欢玩游戏，也爱看电影")),
                                  Reply(QStringLiteral("听起来很有趣！")), User(longLine)});
    // Topics and feelings do not follow the conversation: 学习 is said before 编程 but listed after
    // it, and 有趣, from the earlier reply, comes after 开心. Preferences lose their punctuation, and
    // a second cue in the same sentence starts an entry of its own.
    EXPECT_EQ(summary, QStringLiteral("本次对话: 2条用户消息 + 1条AI回复\n"
                                      "主要话题: 游戏、电影、编程、学习\n"
                                      "用户偏好: 喜欢玩游戏也爱看电影，爱看电影\n"
                                      "情感状态: 开心，有趣\n"
                                      "对话亮点: 用户说: \"") +
                           longLine.left(25) + QStringLiteral("...\""));
}

TEST(LocalSummary, ATwentyCharacterMessageIsNoHighlight) {
    // Exactly at the limit: a highlight needs more than 20 characters. Sections without content
    // are left out together with their line breaks, so just the counts remain.
    const QString twenty = QString(20, QChar(0x4E2D));
    EXPECT_EQ(CreateSummaryFromHistory({User(twenty), Reply(QStringLiteral("嗯"))}),
              QStringLiteral("本次对话: 1条用户消息 + 1条AI回复"));
}

} // namespace
