/*
 * Pins down the text analysis that the memory code builds on: splitting Chinese text into tokens
 * and phrases, scoring sentiment, recognising intent and topics, cleaning text, cutting it, and
 * writing and reading times. The calls go straight to static or free functions and no engine is
 * made, so the tests share no state and may run in any order. Sentiment, intent and cleaning are
 * table-driven: a row holds the input and the expected result, and its name becomes part of the
 * test's name.
 */
#include "memory/ChineseLexicon.h"
#include "memory/MemoryText.h"
#include "platform/Text.h"
#include "support/RowName.h"
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

// Flattens a token list to "word/type@position" items, so that one string comparison checks all
// three. The type is printed as its enum number, so reordering that enum changes the expected
// strings below.
QString Join(const QList<Token>& tokens) {
    QStringList parts;
    for (const Token& t : tokens)
        parts.append(QStringLiteral("%1/%2@%3").arg(t.Word).arg(int(t.Type)).arg(t.Position));
    return parts.join(QLatin1Char(' '));
}

// The position is the offset of a token's first character: in 我喜欢游戏, 喜欢 takes offsets 1 and 2, so
// 游戏 starts at 3. 我 comes out as a single character of type 5.
TEST(Lexicon, TokenizerMatchesTheLongestDictionaryWordFirst) {
    EXPECT_EQ(Join(EnhancedChineseNLP::Tokenize(QStringLiteral("我喜欢游戏"), 4)),
              QStringLiteral("我/5@0 喜欢/1@1 游戏/0@3"));
    EXPECT_EQ(Join(EnhancedChineseNLP::Tokenize(QStringLiteral("很爱学习"), 4)),
              QStringLiteral("很/3@0 爱/1@1 学习/1@2"));
    // With a maximum word length of 0 even 游戏, found as one word above, falls apart into single
    // characters of type 5.
    EXPECT_EQ(Join(EnhancedChineseNLP::Tokenize(QStringLiteral("游戏"), 0)), QStringLiteral("游/5@0 戏/5@1"));
    EXPECT_TRUE(EnhancedChineseNLP::Tokenize(QString(), 4).isEmpty());
}

// Phrases come by start, then by length: 游戏, 游戏游, 游戏游戏 from offset 0, then 戏游, 戏游戏 from offset 1.
// The 游戏 at offset 2 is a duplicate and is dropped.
TEST(Lexicon, PhrasesAreDistinctAllChineseSubstrings) {
    EXPECT_EQ(EnhancedChineseNLP::ExtractChinesePhrases(QStringLiteral("游戏游戏"), 2, 4),
              QStringList({"游戏", "游戏游", "游戏游戏", "戏游", "戏游戏"}));
    EXPECT_EQ(EnhancedChineseNLP::ExtractChinesePhrases(QStringLiteral("a游戏b"), 2, 4),
              QStringList({"游戏"}));
    // A minimum above the maximum gives an empty list.
    EXPECT_TRUE(EnhancedChineseNLP::ExtractChinesePhrases(QStringLiteral("游戏"), 3, 2).isEmpty());
}

struct SentimentRow {
    // Used as the suffix of the generated test's name, so it must be unique within the table and
    // hold only letters, digits and underscores.
    const char* name;
    const char* text;
    float score;
};
VELMORA_ROW_PRINTS_ITS_NAME(SentimentRow)

class SentimentScores : public ::testing::TestWithParam<SentimentRow> {};

// The expected scores are rounded to four decimals, hence the tolerance of 1e-3.
TEST_P(SentimentScores, FollowIntensityAndNegation) {
    EXPECT_NEAR(
        EnhancedSentimentAnalyzer::AnalyzeWithContext(QString::fromUtf8(GetParam().text)).OverallScore,
        GetParam().score, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Lexicon, SentimentScores,
                         ::testing::Values(SentimentRow{"Intensified", "非常开心", 0.7616f},
                                           SentimentRow{"Negated", "不开心", -0.3799f},
                                           SentimentRow{"ModifierUsedUpByNeutralWord", "很我开心", 0.4621f},
                                           SentimentRow{"StrongestModifier", "极其开心", 0.9051f},
                                           SentimentRow{"TwoCharacterLexiconWordSplit", "高兴", 0.0f},
                                           SentimentRow{"NoHasNoNegation", "没有开心", 0.4621f},
                                           SentimentRow{"Empty", "", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IntentRow {
    const char* name;
    const char* text;
    UserIntent intent;
    float intensity;
};
VELMORA_ROW_PRINTS_ITS_NAME(IntentRow)

class Intents : public ::testing::TestWithParam<IntentRow> {};

// A recognised intent has the fixed confidence 0.8, and Other, the result when no pattern matches,
// has 0.5. The emotional intensity is computed apart from the intent: 我非常非常开心 is Other and still
// has 0.35.
TEST_P(Intents, FirstMatchingPatternDecides) {
    const IntentAnalysisResult r = IntentRecognizer::RecognizeIntent(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(r.PrimaryIntent, GetParam().intent);
    EXPECT_FLOAT_EQ(r.Confidence, GetParam().intent == UserIntent::Other ? 0.5f : 0.8f);
    EXPECT_NEAR(r.EmotionalIntensity, GetParam().intensity, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Lexicon, Intents,
    ::testing::Values(IntentRow{"Preference", "我喜欢你", UserIntent::ExpressPreference, 0},
                      IntentRow{"NoPattern", "你好", UserIntent::Other, 0},
                      IntentRow{"TodayBeatsEmotion", "今天好开心", UserIntent::ShareExperience, 0.15f},
                      IntentRow{"RepeatedWordCountsOnce", "我非常非常开心", UserIntent::Other, 0.35f},
                      IntentRow{"BracketIsAClass", "记得那", UserIntent::ShareMemory, 0},
                      IntentRow{"Question", "为什么？！", UserIntent::AskQuestion, 0.2f},
                      IntentRow{"Plan", "准备开始", UserIntent::MakePlan, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lexicon, IntensityIsEachCountTimesItsStepInSinglePrecision) {
    // 0.1 times the count, not 0.1 added once per mark: the two differ in the last bit.
    EXPECT_EQ(IntentRecognizer::CalculateEmotionalIntensity(QStringLiteral("！！！！！！！")), 0.1f * 7.0f);
    // Two marks and three different emotion words. ASCII exclamation marks count the same as the
    // full-width ones above.
    EXPECT_EQ(IntentRecognizer::CalculateEmotionalIntensity(QStringLiteral("开心快乐难过!!")),
              0.1f * 2.0f + 0.15f * 3.0f);
    // Thirty marks would add up to 3.0; the result is capped at 1.
    EXPECT_EQ(IntentRecognizer::CalculateEmotionalIntensity(QString(30, QChar(u'!'))), 1.0f);
}

// 家人 stands before 游戏 in the text, yet gaming is listed first, so the order does not follow the
// position in the message.
TEST(Lexicon, TopicsFollowKeywordOrder) {
    EXPECT_EQ(IntentRecognizer::ExtractTopics(QStringLiteral("和家人一起玩游戏")),
              QStringList({"gaming", "family"}));
}

struct CleanRow {
    const char* name;
    const char* in;
    const char* out;
};
VELMORA_ROW_PRINTS_ITS_NAME(CleanRow)

class UnicodeCleaning : public ::testing::TestWithParam<CleanRow> {};

TEST_P(UnicodeCleaning, KeepsWordsIdeographsAndOneSpace) {
    EXPECT_EQ(MemoryText::CleanText(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}

// In the control character row the space after \x7f also ends the escape: a hex escape takes as
// many hex digits as follow, so a "b" directly behind it would become part of the number.
INSTANTIATE_TEST_SUITE_P(
    Lexicon, UnicodeCleaning,
    ::testing::Values(CleanRow{"FullWidthPunctuation", "太开心了！！！", "太开心了"},
                      CleanRow{"IdeographicSpaceIsWhiteSpace", "你好\u3000\u3000世界", "你好 世界"},
                      CleanRow{"NoBreakSpace", "a\u00a0b", "a b"},
                      CleanRow{"AccentedAndCyrillicLettersAreWords", "Café Привет", "Café Привет"},
                      CleanRow{"FullWidthDigitsAreWords", "１２３", "１２３"},
                      CleanRow{"EmojiGoes", "好😀棒", "好棒"},
                      CleanRow{"AstralIdeographGoes", "\xf0\xa0\x80\x80字", "字"},
                      CleanRow{"ControlCharactersGo", "a\x01\x7f b", "a b"},
                      CleanRow{"TabsAndNewlinesFold", " a\t\n b ", "a b"},
                      CleanRow{"WhiteSpaceOnly", " \u3000 ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lexicon, CutNeverSplitsASurrogatePair) {
    // Five UTF-16 units: a, b, the two halves of the emoji, c. A cut at 3 would fall between the
    // halves and so backs off to 2; a cut at 4 keeps the whole pair.
    const QString text = QStringLiteral("ab") + QString::fromUtf8("😀") + QStringLiteral("c");
    EXPECT_EQ(Platform::Text::Cut(text, 3), QStringLiteral("ab"));
    EXPECT_EQ(Platform::Text::Cut(text, 4), text.left(4));
    EXPECT_EQ(Platform::Text::Cut(text, 10), text);
}

TEST(Lexicon, DateTimeTextKeepsEveryTickAndParsesBack) {
    const QDateTime t(QDate(2026, 2, 14), QTime(9, 30, 15, 123));
    const QString text = MemoryText::DateTimeText(t);
    // Seven decimals of a second, so 123 ms is written as 1230000. Only the start is compared,
    // which leaves open what follows the digits.
    EXPECT_TRUE(text.startsWith(QStringLiteral("2026-02-14T09:30:15.1230000"))) << text.toStdString();
    EXPECT_EQ(MemoryText::ParseDateTime(text), t);
    // Failure is reported as an invalid QDateTime, both for text that is no time at all and for a
    // well-formed one whose month and hour are out of range.
    EXPECT_FALSE(MemoryText::ParseDateTime(QStringLiteral("yesterday")).isValid());
    EXPECT_FALSE(MemoryText::ParseDateTime(QStringLiteral("2026-13-40T25:00:00")).isValid());
}

} // namespace
