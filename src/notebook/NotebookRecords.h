#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <boost/describe.hpp>
#include <optional>

/// The records of the second memory book: typed entries in one collection, stored as one
/// pretty-printed JSON record, and the statistics recomputed after every change. Times come
/// from the caller (`now`) so that a stepped clock drives them.
namespace NewMemorySystem {

/// Stored as its integer.
enum class MemoryType { DailySummary, PlayerInput, AIInsights, ImportantEvent, EmotionalRecord, CustomNote };
QString MemoryTypeName(MemoryType type);

/// "yyyy年M月d日", the key of a page.
QString DateKey(const QDate& date);
/// "yyyy-MM-dd HH:mm:ss".
QString Timestamp(const QDateTime& time);
/// A stored timestamp as local time; nothing when it does not parse.
std::optional<QDateTime> ParseTimestamp(const QString& text);

struct MemoryEntry {
    QString id;
    QString date;
    QString timestamp;
    MemoryType type = MemoryType::PlayerInput;
    QString title;
    QString content;
    QString summary;
    QStringList tags;
    int moodScore = 5;
    bool isImportant = false;
    bool isPrivate = false;
    QString relatedEntries;
    int wordCount = 0;

    /// A new id and `timestamp` now; no date.
    static MemoryEntry Make(const QDateTime& now);
    /// A new entry of `type` with `content`, dated today.
    static MemoryEntry Make(MemoryType type, const QString& content, const QDateTime& now);
    void AddTag(const QString& tag);
    void RemoveTag(const QString& tag);
    /// The length of `content` in UTF-16 units; an empty content keeps the old count.
    void UpdateWordCount();
};
BOOST_DESCRIBE_STRUCT(MemoryEntry, (),
                      (id, date, timestamp, type, title, content, summary, tags, moodScore, isImportant,
                       isPrivate, relatedEntries, wordCount))

struct MemoryCollection {
    QList<MemoryEntry> entries;
    QString version = QStringLiteral("1.0");
    QString lastUpdated;

    int totalEntries() const { return int(entries.size()); }
    void Add(const MemoryEntry& entry, const QDateTime& now);
    bool Remove(const QString& id, const QDateTime& now);
    QList<MemoryEntry> GetByType(MemoryType type) const;
    /// Entries whose timestamp parses within [start, end]; the others are left out.
    QList<MemoryEntry> GetByDateRange(const QDateTime& start, const QDateTime& end) const;
    /// Newest first by timestamp text; among equal ones the later added first.
    QList<MemoryEntry> GetRecent(int count) const;
    QList<MemoryEntry> GetImportant() const;
    /// Content, else title, else a tag holds the keyword, ignoring case.
    QList<MemoryEntry> Search(const QString& keyword) const;

    QByteArray ToJson() const;
    /// The collection, or nothing when the text is not a collection.
    static std::optional<MemoryCollection> FromJson(const QByteArray& json);
};
BOOST_DESCRIBE_STRUCT(MemoryCollection, (), (entries, version, lastUpdated))

/// What reads of a stored record: `whole` false when something had to be left at its
/// default (a member of the wrong kind: what read is kept) or nothing read at all.
struct StoredCollection {
    std::optional<MemoryCollection> collection;
    bool whole = false;
};
StoredCollection ReadStoredCollection(const QByteArray& json);

/// Figures over a collection; never stored. An empty collection gives all zero.
struct MemoryStats {
    int totalEntries = 0, dailySummaries = 0, playerInputs = 0, aiInsights = 0, importantEvents = 0,
        totalWords = 0;
    int averageWordsPerEntry = 0; ///< the integer quotient of the two
    QString mostActiveDay;
    int entriesToday = 0;
    double averageMood = 0;
    QStringList popularTags; ///< at most five, the most used first

    void Update(const MemoryCollection& collection, const QDate& today);
};

} // namespace NewMemorySystem
