/*
 * Keeps the notes as a flat list in the order they were added and answers queries by scanning it
 * and returning copies, so editing a result leaves the collection unchanged. Typed entries take
 * their day key and their timestamp from the same clock reading: the key groups them by day, the
 * timestamp sorts as plain text. Statistics are rebuilt from the full list on each update, with
 * nothing carried over from the last one.
 */
#include "notebook/NotebookRecords.h"
#include "platform/Crypto.h"
#include "platform/Json.h"
#include "platform/OrderedMap.h"
#include <algorithm>

namespace NewMemorySystem {

// The names stand in the order of the enum, which is cast to an index, so a new type needs its
// name at the same place and a higher bound. A value outside the range, such as a stored 7, comes
// back as the text "7".
QString MemoryTypeName(MemoryType type) {
    static const char* const NAMES[] = {"DailySummary",   "PlayerInput",     "AIInsights",
                                        "ImportantEvent", "EmotionalRecord", "CustomNote"};
    const int i = int(type);
    return i >= 0 && i < 6 ? QLatin1String(NAMES[i]) : QString::number(i);
}

// Month and day are not padded: 5 March 2024 gives "2024年3月5日". MemoryStats::Update compares these
// keys as text, so a changed format would no longer match the entries already stored.
QString DateKey(const QDate& date) {
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString Timestamp(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QDateTime> ParseTimestamp(const QString& text) {
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        return std::nullopt;
    return t;
}

MemoryEntry MemoryEntry::Make(const QDateTime& now) {
    MemoryEntry e;
    e.id = Platform::Crypto::NewGuid().remove(u'-').toLower();
    e.timestamp = Timestamp(now);
    return e;
}

MemoryEntry MemoryEntry::Make(MemoryType type, const QString& content, const QDateTime& now) {
    MemoryEntry e = Make(now);
    e.content = content;
    e.type = type;
    e.date = DateKey(now.date());
    e.UpdateWordCount();
    return e;
}

// The comparison is exact, so tags that differ only in case are both kept.
void MemoryEntry::AddTag(const QString& tag) {
    if (!tags.contains(tag))
        tags << tag;
}

void MemoryEntry::RemoveTag(const QString& tag) {
    tags.removeOne(tag);
}

void MemoryEntry::UpdateWordCount() {
    if (!content.isEmpty())
        wordCount = int(content.size());
}

void MemoryCollection::Add(const MemoryEntry& entry, const QDateTime& now) {
    entries.append(entry);
    lastUpdated = Timestamp(now);
}

// Returning right after removeAt keeps the loop from going on over shifted indices. An unknown id
// leaves lastUpdated as it was.
bool MemoryCollection::Remove(const QString& id, const QDateTime& now) {
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].id == id) {
            entries.removeAt(i);
            lastUpdated = Timestamp(now);
            return true;
        }
    return false;
}

QList<MemoryEntry> MemoryCollection::GetByType(MemoryType type) const {
    QList<MemoryEntry> out;
    for (const MemoryEntry& e : entries)
        if (e.type == type)
            out << e;
    return out;
}

// Both ends count as inside the range, and the result keeps the order of adding.
QList<MemoryEntry> MemoryCollection::GetByDateRange(const QDateTime& start, const QDateTime& end) const {
    QList<MemoryEntry> out;
    for (const MemoryEntry& e : entries)
        if (const auto t = ParseTimestamp(e.timestamp); t && *t >= start && *t <= end)
            out << e;
    return out;
}

// Fixed-width timestamps make text order equal time order. Reversing first lets the stable sort
// leave the later added of two equal stamps in front: A 10:00, B 10:00, C 09:00 becomes C, B, A
// and then B, A, C. A negative count gives an empty list, one too large gives all entries.
QList<MemoryEntry> MemoryCollection::GetRecent(int count) const {
    QList<MemoryEntry> all(entries.rbegin(), entries.rend());
    std::stable_sort(all.begin(), all.end(),
                     [](const MemoryEntry& a, const MemoryEntry& b) { return a.timestamp > b.timestamp; });
    return all.mid(0, std::clamp(count, 0, int(all.size())));
}

QList<MemoryEntry> MemoryCollection::GetImportant() const {
    QList<MemoryEntry> out;
    for (const MemoryEntry& e : entries)
        if (e.isImportant)
            out << e;
    return out;
}

// An empty keyword matches every entry, since any string contains the empty one.
QList<MemoryEntry> MemoryCollection::Search(const QString& keyword) const {
    const QString k = keyword.toLower();
    QList<MemoryEntry> out;
    for (const MemoryEntry& e : entries) {
        const bool tagged = std::any_of(e.tags.begin(), e.tags.end(),
                                        [&](const QString& t) { return t.toLower().contains(k); });
        if (e.content.toLower().contains(k) || e.title.toLower().contains(k) || tagged)
            out << e;
    }
    return out;
}

QByteArray MemoryCollection::ToJson() const {
    return Platform::Json::ToJson(*this, true);
}

// Stricter than ReadStoredCollection: a failed read gives nothing, without telling a partly read
// record from one that is not JSON.
std::optional<MemoryCollection> MemoryCollection::FromJson(const QByteArray& json) {
    MemoryCollection c;
    c.lastUpdated.clear();
    if (!Platform::Json::FromJson(json, c))
        return std::nullopt;
    return c;
}

// A `whole` result always holds a collection, which NotebookStore::Load relies on when it
// dereferences without a check.
StoredCollection ReadStoredCollection(const QByteArray& json) {
    MemoryCollection c;
    c.lastUpdated.clear();
    switch (Platform::Json::ReadRecord(json, c)) {
    case Platform::Json::Outcome::Whole:
        return {c, true};
    case Platform::Json::Outcome::WrongKind:
        return {c, false}; // every member that read is kept
    case Platform::Json::Outcome::NotJson:
        break;
    }
    return {std::nullopt, false};
}

void MemoryStats::Update(const MemoryCollection& collection, const QDate& today) {
    *this = MemoryStats();
    if (collection.entries.isEmpty())
        return;
    // The return above guarantees at least one entry, so the average further down never divides by
    // zero.
    totalEntries = collection.totalEntries();
    int moodSum = 0, moodCount = 0;
    Platform::OrderedMap<QString, int> tagCounts, dayCounts;
    const QString todayKey = DateKey(today);
    for (const MemoryEntry& e : collection.entries) {
        dailySummaries += e.type == MemoryType::DailySummary;
        playerInputs += e.type == MemoryType::PlayerInput;
        aiInsights += e.type == MemoryType::AIInsights;
        importantEvents += e.type == MemoryType::ImportantEvent;
        totalWords += e.wordCount;
        // Scores of zero or less count as no mood: 5, 0 and 8 average to 13 / 2 = 6.5.
        if (e.moodScore > 0) {
            moodSum += e.moodScore;
            ++moodCount;
        }
        for (const QString& t : e.tags)
            tagCounts[t] += 1;
        dayCounts[e.date] += 1;
        entriesToday += e.date == todayKey;
    }
    averageWordsPerEntry = totalWords / totalEntries;
    averageMood = moodCount ? double(moodSum) / moodCount : 0;
    // Only a strictly higher count replaces the best, so among tied days the first in the map's
    // order wins.
    int best = 0;
    for (const auto& [day, n] : dayCounts)
        if (n > best) {
            best = n;
            mostActiveDay = day;
        }
    // The pairs are copied out of the map to be sorted by count; the stable sort leaves equally
    // used tags in the map's order.
    QList<std::pair<QString, int>> tags(tagCounts.begin(), tagCounts.end());
    std::stable_sort(tags.begin(), tags.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (qsizetype i = 0; i < tags.size() && i < 5; ++i)
        popularTags << tags[i].first;
}

} // namespace NewMemorySystem
