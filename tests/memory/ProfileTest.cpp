/*
 * Checks the profile data: how tags gain and lose weight, what is evicted when the limits are
 * reached, how tags and memories are ranked, and how a profile survives being written to JSON and
 * read back. The tests work on local profile objects, but ages and time stamps come from the clock
 * of the engine in the fixture, which moves only when a test advances it. Expected values
 * therefore hold exactly, with no allowance for the running time.
 */
#include "memory/MemoryProfile.h"
#include "memory/MemoryText.h"
#include "memory/ProfileStore.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

class Profile : public ::testing::Test {
protected:
    TestSupport::TestEngine engine;
    // The clock counts in seconds.
    void Hours(double h) { engine->Clock().Advance(h * 3600); }
};

TEST_F(Profile, NewTagGainsWeightButKeepsItsSentimentWithinADay) {
    SmartMemoryProfile p;
    p.AddOrUpdateTag(QStringLiteral("音乐"), MemoryTagType::Interest, 0.8f);
    // The second call updates the entry in place, so the same pointer shows the new values.
    const MemoryTag* tag = p.tags.find(QStringLiteral("音乐"));
    EXPECT_FLOAT_EQ(tag->weight, 0.18f);
    EXPECT_EQ(tag->frequency, 2);
    EXPECT_FLOAT_EQ(tag->sentiment, 0);
    Hours(1);
    p.AddOrUpdateTag(QStringLiteral("音乐"), MemoryTagType::Topic, 0.8f);
    EXPECT_FLOAT_EQ(tag->weight, 0.26f);
    EXPECT_EQ(tag->frequency, 3);
    EXPECT_EQ(tag->tagType, MemoryTagType::Interest) << "an existing tag keeps its kind";
}

TEST_F(Profile, UpdateDecaysByWholeDaysAndNeverByAClockSetBack) {
    MemoryTag tag(QStringLiteral("x"), MemoryTagType::Topic);
    tag.weight = 0.5f;
    tag.sentiment = 0.2f;
    Hours(48);
    // Two days give a decay of 0.95 * 0.95 = 0.9025. The weight becomes 0.5 * 0.9025 + 0.1 =
    // 0.55125, and the sentiment 0.2 * 0.9025 + 1.0 * 0.0975 = 0.278.
    tag.UpdateWeight(1.0f, 0.95f);
    EXPECT_NEAR(tag.sentiment, 0.278f, 1e-6);
    EXPECT_NEAR(tag.weight, 0.55125f, 1e-6);

    MemoryTag strong(QStringLiteral("y"), MemoryTagType::Topic);
    strong.weight = 0.95f;
    // 0.95 + 0.1 would exceed the limit, so the weight stops at 1. A negative sentiment raises the
    // weight too, and with no day passed it leaves the tag's own sentiment alone.
    strong.UpdateWeight(-1, 0.95f);
    EXPECT_FLOAT_EQ(strong.weight, 1.0f);
    EXPECT_FLOAT_EQ(strong.sentiment, 0);

    MemoryTag future(QStringLiteral("z"), MemoryTagType::Topic);
    future.weight = 0.5f;
    future.sentiment = 0.5f;
    future.lastUpdate = MemoryText::Now().addDays(3); // the clock went back three days
    // A last update in the future counts as no time passed. Negative days would make the decay
    // factor greater than 1 and blow the values up.
    future.UpdateWeight(-1, 0.95f);
    EXPECT_FLOAT_EQ(future.weight, 0.6f);
    EXPECT_FLOAT_EQ(future.sentiment, 0.5f);
}

TEST_F(Profile, TagCapDropsTheWeakestUntilFiveHundredRemain) {
    SmartMemoryProfile p;
    for (int i = 0; i < 600; ++i)
        p.AddOrUpdateTag(QStringLiteral("t%1").arg(i), MemoryTagType::Topic, i < 100 ? 0.0f : 0.5f);
    // The cap of 500 is not enforced at each insertion: 600 tags stand until an hour has passed
    // and the next tag arrives.
    EXPECT_EQ(p.tags.size(), 600);
    Hours(1);
    p.AddOrUpdateTag(QStringLiteral("strong"), MemoryTagType::Topic, 1.0f);
    // Of 601 tags 101 have to go. t0 to t99 weigh 0.1 and the others 0.15 or more, so these
    // hundred leave first, followed by t100.
    ASSERT_EQ(p.tags.size(), 500);
    // The hundred zero-sentiment tags were the weakest; of the equal rest the oldest went.
    EXPECT_FALSE(p.tags.contains(QStringLiteral("t0")));
    EXPECT_FALSE(p.tags.contains(QStringLiteral("t100")));
    EXPECT_TRUE(p.tags.contains(QStringLiteral("t101")));
    EXPECT_TRUE(p.tags.contains(QStringLiteral("strong")));
}

// A memory with an all-zero vector, for tests in which only importance, time and order should
// matter.
MemoryVector Memory(const QString& content, float importance) {
    MemoryVector m(content, QList<float>(128, 0.0f));
    m.importance = importance;
    return m;
}

TEST_F(Profile, MemoryCapsEvictTheLeastValuable) {
    UserMemoryProfile base;
    // Two memories share the lowest importance, so that the tie between 500 and 700 is tested too.
    for (int i = 0; i < 1000; ++i)
        base.AddMemoryVector(Memory(QString::number(i), i == 500 || i == 700 ? 0.5f : 1.0f));
    base.AddMemoryVector(Memory(QStringLiteral("new"), 1));
    EXPECT_EQ(base.memoryVectors.size(), 1000);
    // With 500 removed, the later entries move up by one place.
    EXPECT_EQ(base.memoryVectors[500].content, QStringLiteral("501"))
        << "the earliest of the least important went";

    SmartMemoryProfile smart;
    for (int i = 0; i < 200; ++i) {
        MemoryVector old = Memory(QStringLiteral("old%1").arg(i), 2);
        old.timestamp = MemoryText::Earliest(); // as read from an old record
        // Appended directly, past the limit check in AddMemoryVector. Their importance of 2 is
        // higher than that of the new ones, which shows that it does not save a memory without a
        // time.
        smart.memoryVectors.append(old);
    }
    for (int i = 0; i < 1001; ++i)
        smart.AddMemoryVector(Memory(QString::number(i), 1));
    ASSERT_EQ(smart.memoryVectors.size(), 1000);
    // Of 1201 memories 201 must go: the 200 old ones and then "0", the first of those with equal
    // time and importance.
    EXPECT_EQ(smart.memoryVectors.first().content, QStringLiteral("1"))
        << "timeless memories go first, then in list order";
}

TEST_F(Profile, RetrievalRanksStablyAndAZeroQueryKeepsListOrder) {
    UserMemoryProfile p;
    for (const char* name : {"a", "b", "c"})
        p.AddOrUpdateTag(QString::fromLatin1(name), MemoryTagType::Topic, name[0] == 'b' ? 1.0f : 0.0f);
    QStringList names;
    for (const MemoryTag& t : p.GetRelevantTags(8))
        names.append(t.tagName);
    // b has the greater weight; a and c are equal and keep their order.
    EXPECT_EQ(names, QStringList({"b", "a", "c"}));
    for (int i = 0; i < 4; ++i)
        p.AddMemoryVector(Memory(QString::number(i), 1));
    // A zero vector is as similar to one memory as to another, so the first two in the list are
    // returned. An empty query, below, finds nothing at all.
    const QList<MemoryVector> found = p.GetRelevantMemories(QList<float>(128, 0.0f), 2);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[1].content, QStringLiteral("1"));
    EXPECT_TRUE(p.GetRelevantMemories({}, 2).isEmpty());
}

TEST_F(Profile, RoundTripKeepsTagsMemoriesAndTheirTimes) {
    SmartMemoryProfile p;
    p.AddOrUpdateTag(QStringLiteral("音乐"), MemoryTagType::Interest, 0.8f);
    p.AddOrUpdateTag(QStringLiteral("😀表情"), MemoryTagType::Emotion, -0.3f);
    // Chosen to strain the format: a line break and quotes that need escaping, a negative number
    // and one small enough for an exponent.
    MemoryVector m(QStringLiteral("我喜欢音乐\n\"引号\""), QList<float>({0.1f, -0.25f, 1e-7f}),
                   {QStringLiteral("音乐")});
    m.importance = 2.026f;
    m.context = QStringLiteral("user_input");
    p.AddMemoryVector(m);
    p.totalInteractions = 7;
    const QByteArray json = ProfileStore::ToJson(p);
    // Widened to double, 0.1f would be written as 0.10000000149011612.
    EXPECT_TRUE(json.contains("0.1,") && json.contains("-0.25")) << "floats in their shortest form";
    const auto back = ProfileStore::FromJson(json);
    ASSERT_TRUE(back.profile);
    EXPECT_TRUE(back.warnings.isEmpty());
    EXPECT_EQ(back.profile->tags.keys(), p.tags.keys());
    const MemoryTag& tag = *back.profile->tags.find(QStringLiteral("音乐"));
    EXPECT_EQ(tag.tagType, MemoryTagType::Interest);
    EXPECT_EQ(tag.weight, 0.18f);
    EXPECT_EQ(tag.frequency, 2);
    EXPECT_EQ(tag.lastUpdate, p.tags.find(QStringLiteral("音乐"))->lastUpdate);
    ASSERT_EQ(back.profile->memoryVectors.size(), 1);
    const MemoryVector& r = back.profile->memoryVectors.first();
    EXPECT_EQ(r.content, m.content);
    // Compared exactly, without a tolerance: the shortest form must still read back as the same
    // float.
    EXPECT_EQ(r.vector, m.vector);
    EXPECT_EQ(r.tags, m.tags);
    EXPECT_EQ(r.importance, m.importance);
    EXPECT_EQ(r.context, m.context);
    EXPECT_EQ(r.timestamp, m.timestamp) << "memory times are kept";
    EXPECT_EQ(back.profile->lastInteraction, p.lastInteraction);
    EXPECT_EQ(back.profile->totalInteractions, 7);
    // Writing the loaded profile again must give the same bytes, which also covers fields not
    // compared one by one above.
    EXPECT_EQ(ProfileStore::ToJson(*back.profile), json);
}

TEST_F(Profile, OldRecordsAndBadTimesStillLoad) {
    const QByteArray old = R"({"userId": "", "tagList": [{"tagName": "游戏", "tagType": 6, "weight": 0.5,
        "frequency": 3, "lastUpdate": "not a time", "sentiment": 0.4}],
        "memoryVectors": [{"content": "旧的记忆", "vector": [1, 0], "tags": [], "importance": 1, "context": ""}],
        "lastInteraction": "2026-02-13T08:00:00.0000000+00:00", "totalInteractions": 4})";
    const auto loaded = ProfileStore::FromJson(old);
    ASSERT_TRUE(loaded.profile);
    EXPECT_EQ(loaded.profile->userId, QStringLiteral("default_user"));
    EXPECT_EQ(loaded.warnings.size(), 1);
    // An unreadable update time is replaced by the time of loading, so the tag does not start with
    // a huge age that would decay it.
    EXPECT_EQ(loaded.profile->tags.find(QStringLiteral("游戏"))->lastUpdate, MemoryText::Now());
    // A memory written without a time gets the earliest one, and so is among the first to be
    // evicted, as the cap test shows.
    EXPECT_EQ(loaded.profile->memoryVectors.first().timestamp, MemoryText::Earliest());
    EXPECT_EQ(loaded.profile->lastInteraction.toUTC(), QDateTime(QDate(2026, 2, 13), QTime(8, 0), Qt::UTC));
    // Broken JSON and valid JSON whose top level is not an object both give no profile, rather
    // than an empty one.
    EXPECT_FALSE(ProfileStore::FromJson("{not json").profile);
    EXPECT_FALSE(ProfileStore::FromJson("[1, 2]").profile);
}

TEST_F(Profile, EnhancedTagKeepsTenTopicsAndBlendsContextWeights) {
    EnhancedMemoryTag tag(QStringLiteral("x"), MemoryTagType::Topic);
    for (int i = 0; i < 12; ++i)
        tag.UpdateWithContext(QStringLiteral("chat"), 1.0f, QString::number(i));
    EXPECT_EQ(tag.associatedTopics.size(), 10);
    // Topics "0" to "11" were added and the ten latest are kept, so the oldest left is "2".
    EXPECT_EQ(tag.associatedTopics.first(), QStringLiteral("2"));
    // Each update keeps nine tenths of the old weight and adds a tenth of the new: 0.1, 0.19,
    // 0.271 and so on, about 0.718 after twelve.
    EXPECT_NEAR(tag.GetContextWeight(QStringLiteral("chat")), 1 - std::pow(0.9, 12), 1e-5);
    EXPECT_EQ(tag.GetContextWeight(QStringLiteral("none")), 0);
}

} // namespace
