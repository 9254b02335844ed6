/*
 * Checks the notebook's records as plain data, without an engine: entries go into a
 * MemoryCollection, MemoryStats is computed from it, queries are run on it, and it is turned into
 * JSON and back. A fixed current time is passed in wherever one is needed, so the results do not
 * depend on the day of the run. Update takes the collection as an argument, so the figures are
 * those of the last call and need another one after a change.
 */
#include "notebook/NotebookRecords.h"
#include <gtest/gtest.h>

using namespace NewMemorySystem;

namespace {

const QDateTime NOW(QDate(2026, 2, 14), QTime(9, 0));

// Overwrites the timestamp with raw text, so a test can store one that is no time at all. The date
// key is left alone and must be set separately for another day.
MemoryEntry Entry(MemoryType type, const QString& content, const QString& timestamp,
                  const QStringList& tags = {}) {
    MemoryEntry e = MemoryEntry::Make(type, content, NOW);
    e.timestamp = timestamp;
    e.tags = tags;
    return e;
}

TEST(NotebookRecords, AnEmptyCollectionHasAllFiguresZero) {
    MemoryCollection c;
    MemoryStats stats;
    c.Add(Entry(MemoryType::PlayerInput, QStringLiteral("一"), QStringLiteral("2026-02-14 09:00:00")), NOW);
    stats.Update(c, NOW.date());
    // Seeing a figure above zero first proves that the second Update clears old values, and not
    // merely that a new object starts at zero.
    EXPECT_EQ(stats.totalEntries, 1);
    c.entries.clear();
    stats.Update(c, NOW.date());
    EXPECT_EQ(stats.totalEntries, 0);
    EXPECT_EQ(stats.totalWords, 0);
    EXPECT_TRUE(stats.mostActiveDay.isEmpty());
    EXPECT_TRUE(stats.popularTags.isEmpty());
    EXPECT_EQ(stats.averageMood, 0);
}

TEST(NotebookRecords, StatisticsCountTypesWordsDaysAndTags) {
    MemoryCollection c;
    c.Add(Entry(MemoryType::PlayerInput, QStringLiteral("abc"), QStringLiteral("2026-02-14 09:00:00"),
                {QStringLiteral("b")}),
          NOW);
    c.Add(Entry(MemoryType::DailySummary, QStringLiteral("abcd"), QStringLiteral("2026-02-14 09:00:01"),
                {QStringLiteral("a"), QStringLiteral("b")}),
          NOW);
    MemoryEntry other =
        Entry(MemoryType::EmotionalRecord, QStringLiteral("x"), QStringLiteral("2026-02-13 09:00:00"));
    other.date = DateKey(QDate(2026, 2, 13));
    other.moodScore = 8;
    c.Add(other, NOW);
    MemoryStats s;
    s.Update(c, NOW.date());
    EXPECT_EQ(s.totalEntries, 3);
    EXPECT_EQ(s.playerInputs, 1);
    EXPECT_EQ(s.dailySummaries, 1);
    EXPECT_EQ(s.totalWords, 8);
    // Words are counted as characters here: 3 + 4 + 1 = 8, and 8 / 3 is cut to 2.
    EXPECT_EQ(s.averageWordsPerEntry, 2);
    // The two entries made without a mood bring 5 each: (5 + 5 + 8) / 3 = 6.
    EXPECT_DOUBLE_EQ(s.averageMood, 6);
    EXPECT_EQ(s.mostActiveDay, QStringLiteral("2026年2月14日"));
    EXPECT_EQ(s.entriesToday, 2);
    EXPECT_EQ(s.popularTags, (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
}

TEST(NotebookRecords, QueriesOrderAndFilterAsStored) {
    MemoryCollection c;
    c.Add(Entry(MemoryType::PlayerInput, QStringLiteral("learn ABC"), QStringLiteral("2026-02-14 09:00:00")),
          NOW);
    c.Add(Entry(MemoryType::PlayerInput, QStringLiteral("晚上"), QStringLiteral("2026-02-14 21:00:00"),
                {QStringLiteral("夜里记事")}),
          NOW);
    c.Add(Entry(MemoryType::PlayerInput, QStringLiteral("坏"), QStringLiteral("not a time")), NOW);
    EXPECT_EQ(c.GetRecent(2)[0].content, QStringLiteral("坏")); // "n" sorts above digits as text
    EXPECT_EQ(c.GetRecent(2)[1].content, QStringLiteral("晚上"));
    EXPECT_EQ(c.GetRecent(10).size(), 3);
    // Finds "learn ABC", so case does not matter.
    EXPECT_EQ(c.Search(QStringLiteral("abc")).size(), 1);
    // Found through part of the tag 夜里记事; the content, 晚上, does not hold the text.
    EXPECT_EQ(c.Search(QStringLiteral("记事")).size(), 1);
    EXPECT_EQ(c.GetByDateRange(QDateTime(QDate(2026, 2, 14), QTime(9, 0)),
                               QDateTime(QDate(2026, 2, 14), QTime(21, 0)))
                  .size(),
              2); // both ends included, the bad time left out
}

TEST(NotebookRecords, ACollectionRoundTripsThroughItsJson) {
    MemoryCollection c;
    MemoryEntry e = Entry(MemoryType::ImportantEvent, QStringLiteral("<b>x</b>\n\"y\""),
                          QStringLiteral("2026-02-14 09:00:00"), {QStringLiteral("t")});
    e.relatedEntries = QStringLiteral("a,b");
    c.Add(e, NOW);
    const QByteArray json = c.ToJson();
    EXPECT_TRUE(json.startsWith("{\n    \"entries\": [\n        {\n            \"id\": "));
    const std::optional<MemoryCollection> back = MemoryCollection::FromJson(json);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->entries.size(), 1);
    EXPECT_EQ(back->entries[0].content, e.content);
    EXPECT_EQ(back->entries[0].type, MemoryType::ImportantEvent);
    EXPECT_EQ(back->entries[0].tags, e.tags);
    EXPECT_EQ(back->entries[0].relatedEntries, e.relatedEntries);
    EXPECT_EQ(back->entries[0].id.size(), 32);
    // A text that is cut off and a root that is an array both give no collection, which a caller
    // can tell from an empty one.
    EXPECT_FALSE(MemoryCollection::FromJson("{\"entries\": [").has_value());
    EXPECT_FALSE(MemoryCollection::FromJson("[]").has_value());
}

} // namespace
