/*
 * Feeds chat messages to a collector on a simulated clock and checks the tags, sentiment, intent
 * and importance that come back. A message the collector rejects still gets a result, but a
 * plainer one, and is counted as an error. Analysed messages leave traces that later calls depend
 * on: a cache entry per text and role, a short message history and phrase counts, so the order of
 * calls inside a test matters. Two tests exercise the phrase counts and the error tracker on their
 * own.
 */
#include "memory/MemoryCollector.h"
#include "support/RowName.h"
#include "support/TestEngine.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

class Collector : public ::testing::Test {
protected:
    TestSupport::TestEngine engine;
    MemoryCollector collector;
    void Minutes(double m) { engine->Clock().Advance(m * 60); }
};

TEST_F(Collector, PreferenceMessageGivesItsTagsIntentAndImportance) {
    const MemoryCollectionData d = collector.CollectFromMessage(QStringLiteral("我喜欢游戏"), true);
    // Here overall is 0.32 + 0.6 x 0.462, about 0.597. The tag 游戏 then gets 0.597 x 1.8, about
    // 1.075, so a tag's sentiment is not held to 1.
    const float overall = 0.4f * 0.8f + 0.6f * std::tanh(0.5f);
    EXPECT_NEAR(d.sentiments.value(QStringLiteral("overall")), overall, 1e-5);
    ASSERT_TRUE(d.intentResult);
    EXPECT_EQ(d.intentResult->PrimaryIntent, UserIntent::ExpressPreference);
    EXPECT_FLOAT_EQ(d.intentResult->Confidence, 0.8f);
    EXPECT_EQ(d.intentResult->RelatedTopics, QStringList({"gaming"}));
    EXPECT_EQ(d.tags.keys(), QStringList({"喜欢", "游戏", "我喜", "我喜欢", "我喜欢游"}));
    EXPECT_EQ(d.tags.find(QStringLiteral("游戏"))->tagType, MemoryTagType::Interest);
    EXPECT_EQ(d.tags.find(QStringLiteral("我喜"))->tagType, MemoryTagType::Custom);
    EXPECT_EQ(d.tags.find(QStringLiteral("我喜欢游"))->tagType, MemoryTagType::Interest);
    EXPECT_NEAR(d.tags.find(QStringLiteral("游戏"))->sentiment, overall * 1.2f * 1.5f, 1e-5);
    EXPECT_NEAR(d.tags.find(QStringLiteral("我喜"))->sentiment, 0.7f * overall * 1.5f, 1e-5);
    // With overall at 0.597 the inner sum is 1.299, and 1.299 x 1.56 gives the 2.026 checked
    // below.
    EXPECT_NEAR(d.importance, ((1.0f + overall * 0.5f + 0.2f) - 0.2f) * 1.3f * 1.2f, 1e-4);
    EXPECT_NEAR(d.importance, 2.026f, 1e-3);
}

TEST_F(Collector, DislikeTurnsTheSentimentsNegative) {
    const MemoryCollectionData d = collector.CollectFromMessage(QStringLiteral("我不喜欢游戏"), true);
    EXPECT_LT(d.sentiments.value(QStringLiteral("overall")), 0);
    EXPECT_EQ(d.intentResult->PrimaryIntent, UserIntent::ExpressPreference);
    EXPECT_LT(d.tags.find(QStringLiteral("喜欢"))->sentiment, 0);
    EXPECT_NEAR(d.tags.find(QStringLiteral("游戏"))->sentiment,
                d.sentiments.value(QStringLiteral("overall")) * 1.2f * 1.5f, 1e-5);
}

TEST_F(Collector, PunctuationIsGoneBeforeTheIntentStep) {
    // The three marks add nothing to the intensity, because the intent step sees the text without
    // them.
    EXPECT_NEAR(
        collector.CollectFromMessage(QStringLiteral("太开心了！！！"), true).intentResult->EmotionalIntensity,
        0.35f, 1e-5);
}

TEST_F(Collector, RejectedInputGivesTheFallbackResult) {
    const MemoryCollectionData spaces = collector.CollectFromMessage(QStringLiteral("   "), true);
    EXPECT_TRUE(spaces.tags.isEmpty());
    EXPECT_FLOAT_EQ(spaces.importance, 0.5f);
    EXPECT_FALSE(spaces.intentResult);
    const MemoryCollectionData nul =
        collector.CollectFromMessage(QStringLiteral("你好世界和平") + QChar(0), true);
    // The fallback cuts pieces of two to four units from each start in turn and stops at five, so
    // 好世界和 is left out.
    EXPECT_EQ(nul.tags.keys(), QStringList({"你好", "你好世", "你好世界", "好世", "好世界"}));
    for (const auto& [name, tag] : nul.tags) {
        EXPECT_EQ(tag.tagType, MemoryTagType::Custom);
        EXPECT_FLOAT_EQ(tag.weight, 0.2f);
    }
    EXPECT_TRUE(collector.CollectFromMessage(QString(2000, QChar(0x597D)), true).intentResult)
        << "2,000 units pass";
    EXPECT_FALSE(collector.CollectFromMessage(QString(2001, QChar(0x597D)), true).intentResult);
    // The three failures are the spaces, the text with the null character and the 2001 units. The
    // 2000-unit text is the only one to enter the history.
    EXPECT_EQ(collector.GetErrorTracker().errorCount, 3);
    EXPECT_EQ(collector.GetErrorTracker().GetRecentErrors().last(), QStringLiteral("消息过长: 2001字符"));
    EXPECT_EQ(collector.RecentMessages().size(), 1u) << "rejected input leaves the history alone";
}

TEST_F(Collector, CacheReturnsTheSameResultPerTextAndRole) {
    collector.CollectFromMessage(QStringLiteral("我喜欢音乐"), true);
    collector.CollectFromMessage(QStringLiteral("我喜欢音乐"), true);
    // This figure is not a share of 1: one analysis and one repeat of it read as 2.
    EXPECT_EQ(collector.GetCacheStats().value(QStringLiteral("HitRate")), 2.0);
    EXPECT_EQ(collector.TotalMessagesProcessed(), 1);
    collector.CollectFromMessage(QStringLiteral("我喜欢音乐"), false);
    EXPECT_EQ(collector.GetCacheStats().value(QStringLiteral("CacheSize")), 2.0);
    // Eleven minutes outdate the entry. The count is 1 after the first pair, 2 after the other
    // role and 3 after the repeat below.
    Minutes(11);
    collector.CollectFromMessage(QStringLiteral("我喜欢音乐"), true);
    EXPECT_EQ(collector.TotalMessagesProcessed(), 3) << "a stale entry is analysed again";
}

TEST_F(Collector, CleanupRemovesOnlyStaleEntriesAboveTheLimit) {
    for (int i = 0; i < 30; ++i)
        collector.CollectFromMessage(QStringLiteral("旧%1").arg(i), true);
    Minutes(21);
    for (int i = 0; i < 220; ++i)
        collector.CollectFromMessage(QStringLiteral("新%1").arg(i), true);
    // At the last message the first batch is 30.5 minutes old and the second 9.5. The 30 old
    // entries go, and 220 + 1 remain.
    Minutes(9.5);
    collector.CollectFromMessage(QStringLiteral("触发"), true);
    EXPECT_EQ(collector.GetCacheStats().value(QStringLiteral("CacheSize")), 221.0);
}

TEST_F(Collector, AnswerAfterAQuestionWeighsMore) {
    // A second collector gives the baseline: both end on the same text, and only the message
    // before it differs.
    MemoryCollector other;
    collector.CollectFromMessage(QStringLiteral("你喜欢什么？"), true);
    other.CollectFromMessage(QStringLiteral("你好"), true);
    const float answered = collector.CollectFromMessage(QStringLiteral("音乐很好听"), true).importance;
    const float plain = other.CollectFromMessage(QStringLiteral("音乐很好听"), true).importance;
    EXPECT_NEAR(answered, plain * 1.3f, 1e-5);
    // Messages from the other role enter the history too. After 第0条 to 第5条 the five kept are 第1条
    // to 第5条.
    for (int i = 0; i < 6; ++i)
        collector.CollectFromMessage(QStringLiteral("第%1条").arg(i), false);
    EXPECT_EQ(collector.RecentMessages().size(), 5u);
    EXPECT_EQ(collector.RecentMessages().front(), QStringLiteral("第1条"));
}

TEST_F(Collector, ManyTagsAreCutToTheTenHeaviest) {
    const MemoryCollectionData d = collector.CollectFromMessage(
        QStringLiteral("我喜欢游戏音乐电影读书运动旅行美食摄影绘画写作编程"), true);
    ASSERT_EQ(d.tags.size(), 10);
    float last = 2;
    for (const auto& [name, tag] : d.tags) {
        EXPECT_LE(tag.weight, last);
        last = tag.weight;
    }
}

TEST_F(Collector, PhraseStatisticsStayBoundedOnLongMessages) {
    for (int m = 0; m < 12; ++m) {
        QString text;
        // Steps of 7 stay below 14000 within a message, so its 2000 characters all differ, and the
        // offset from m starts the next message elsewhere in the range.
        for (int i = 0; i < 2000; ++i)
            text.append(QChar(0x4E00 + (i * 7 + m * 2003) % 20000));
        collector.CollectFromMessage(text, true);
        const PhraseStatistics& s = collector.Statistics();
        EXPECT_LE(s.PairCount(), PhraseStatistics::MAX_PAIRS);
        EXPECT_LE(s.WeightCount(), PhraseStatistics::MAX_WEIGHTS);
    }
    // Equality shows that the limits were really reached, so the checks in the loop did not pass
    // merely because the tables were small.
    EXPECT_EQ(collector.Statistics().PairCount(), PhraseStatistics::MAX_PAIRS);
    EXPECT_EQ(collector.Statistics().WeightCount(), PhraseStatistics::MAX_WEIGHTS);
}

TEST(PhraseStatistics, FullTablesDropTheLowestCountOldestFirst) {
    PhraseStatistics s;
    s.Add({QStringLiteral("甲乙"), QStringLiteral("丙丁")}, 0);
    s.Add({QStringLiteral("甲乙"), QStringLiteral("丙丁")}, 0);
    EXPECT_EQ(s.PairCountOf(QStringLiteral("甲乙"), QStringLiteral("丙丁")), 2);
    // The 384 filler words are all different, so no pair of them reaches the count of 2 held by
    // the first pair.
    for (int round = 0; round < 6; ++round) {
        QStringList batch;
        for (int i = 0; i < 64; ++i)
            batch.append(QString(QChar(0x5000 + round * 64 + i)) + QChar(0x6000));
        s.Add(batch, 0);
    }
    EXPECT_EQ(s.PairCount(), PhraseStatistics::MAX_PAIRS);
    EXPECT_EQ(s.PairCountOf(QStringLiteral("甲乙"), QStringLiteral("丙丁")), 2)
        << "the counted pair outlives single ones";
    // Asked from the second word of the pair, so the relation has to work in both directions.
    EXPECT_EQ(s.RelatedWords(QStringLiteral("丙丁"), 3), QStringList({"甲乙"}));
    EXPECT_TRUE(s.RelatedWords(QStringLiteral("无"), 3).isEmpty());
}

struct BadInput {
    const char* name;
    QString text;
};
VELMORA_ROW_PRINTS_ITS_NAME(BadInput)

class CollectorBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(CollectorBadInput, IsAnalysedOrSkippedWithoutBrokenTags) {
    TestSupport::TestEngine engine;
    MemoryCollector collector;
    const MemoryCollectionData d = collector.CollectFromMessage(GetParam().text, true);
    EXPECT_EQ(d.content, GetParam().text);
    EXPECT_GT(d.importance, 0);
    EXPECT_LE(d.tags.size(), 10);
    // An emoji takes two surrogate units in UTF-16, so a name cut between units could hold half of
    // one.
    for (const auto& [name, tag] : d.tags)
        for (QChar c : name)
            EXPECT_FALSE(c.isSurrogate()) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Collector, CollectorBadInput,
    ::testing::Values(BadInput{"Empty", QString()}, BadInput{"WhiteSpace", QStringLiteral(" \t\u3000\n")},
                      BadInput{"OneIdeograph", QString(2000, QChar(0x6211))},
                      BadInput{"Emoji", QString::fromUtf8("😀😀我喜欢🎮游戏👍")},
                      BadInput{"MixedScripts", QStringLiteral("I love 游戏 и музыку 🎵 ゲーム")},
                      BadInput{"ControlCharacters", QStringLiteral("我\x01喜\x1b欢\r\n游戏\x7f")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorTracker, KeepsTheLatestTenFailures) {
    ErrorTracker t;
    EXPECT_FLOAT_EQ(t.GetSuccessRate(), 1.0f);
    // Errors 0 to 10 push out 0, yet the rate still counts all eleven: one success in twelve.
    for (int i = 0; i < 11; ++i)
        t.RecordError(QString::number(i));
    t.RecordSuccess();
    EXPECT_EQ(t.GetRecentErrors().size(), 10);
    EXPECT_EQ(t.GetRecentErrors().first(), QStringLiteral("1"));
    EXPECT_FLOAT_EQ(t.GetSuccessRate(), 1.0f / 12.0f);
}

} // namespace
