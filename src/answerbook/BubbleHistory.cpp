/*
 * Builds the records and sessions of the bubble history and keeps both lists near their limits.
 * The typed creators go through BubbleRecord::Make, which sets the id, times and length, and then
 * fill in what their own kind needs. The caller passes the time in, so nothing here reads a clock.
 * New records go at the end of the list, and both the trimming and GetRecent rely on that order.
 */
#include "answerbook/BubbleHistory.h"
#include "platform/Crypto.h"
#include "platform/Text.h"

namespace Backpack {

// The names stand in the order of the enum, so a new kind needs its name at the same position. A
// value outside the table comes back as its number, 9 as "9".
QString BubbleTypeName(BubbleType type) {
    static const char* const NAMES[] = {"PlayerMessage", "KeywordResponse", "ProactiveDialog", "SongChat",
                                        "GeneralChat",   "AiResponse",      "System",          "Other"};
    const int i = int(type);
    return i >= 0 && i < int(std::size(NAMES)) ? QString::fromLatin1(NAMES[i]) : QString::number(i);
}

QString NewCompactGuid() {
    return Platform::Crypto::NewGuid().remove(QLatin1Char('-')).toLower();
}

QString SessionTitle(const QString& text) {
    constexpr qsizetype TITLE_UNITS = 20;
    return text.size() > TITLE_UNITS ? Platform::Text::Cut(text, TITLE_UNITS) + QStringLiteral("...") : text;
}

BubbleRecord BubbleRecord::Make(BubbleType type, const QString& text, qint64 nowMs) {
    BubbleRecord r;
    r.id = NewCompactGuid();
    r.type = type;
    r.timestamp = nowMs;
    r.localTimestamp = nowMs;
    r.bubbleText = text;
    // Counts UTF-16 units, so an emoji stored as a surrogate pair adds 2.
    r.messageLength = qint32(text.size());
    return r;
}

BubbleRecord BubbleRecord::CreatePlayerMessage(const QString& text, const QString& sessionId, qint64 nowMs) {
    BubbleRecord r = Make(BubbleType::PlayerMessage, text, nowMs);
    r.sessionId = sessionId;
    r.isFromPlayer = true;
    return r;
}

BubbleRecord BubbleRecord::CreateKeywordResponse(const QString& text, const QString& keyword,
                                                 const QString& responseId, qint64 nowMs) {
    BubbleRecord r = Make(BubbleType::KeywordResponse, text, nowMs);
    r.triggerKeyword = keyword;
    r.responseId = responseId;
    return r;
}

BubbleRecord BubbleRecord::CreateSongChat(const QString& text, const QString& songName, qint64 nowMs) {
    BubbleRecord r = Make(BubbleType::SongChat, text, nowMs);
    r.songName = songName;
    return r;
}

BubbleSession BubbleSession::Make(qint64 nowMs) {
    BubbleSession s;
    s.sessionId = NewCompactGuid();
    s.startTime = nowMs;
    return s;
}

BubbleHistoryData BubbleHistoryData::Make(qint64 nowMs) {
    BubbleHistoryData h;
    h.createdTimestamp = nowMs;
    h.lastModifiedTimestamp = nowMs;
    return h;
}

// The whole excess goes at once, so a limit lowered from 1000 to 500 takes full effect at the next
// record. A limit of 0 or less turns trimming off.
void BubbleHistoryData::AddRecord(BubbleRecord record, qint64 nowMs) {
    records.append(std::move(record));
    ++totalBubbleCount;
    lastModifiedTimestamp = nowMs;
    if (enableAutoCleanup && maxRecords >= 1 && records.size() > maxRecords)
        records.remove(0, records.size() - maxRecords);
}

// One addition drops at most one session: 205 sessions under a limit of 200 stay 205.
void BubbleHistoryData::AddSession(BubbleSession session) {
    sessions.append(std::move(session));
    if (enableAutoCleanup && maxSessions > 0 && sessions.size() > maxSessions)
        sessions.removeFirst();
}

int BubbleHistoryData::GetCountByType(BubbleType type) const {
    return int(std::count_if(records.begin(), records.end(),
                             [type](const BubbleRecord& r) { return r.type == type; }));
}

QList<BubbleRecord> BubbleHistoryData::GetByType(BubbleType type) const {
    QList<BubbleRecord> out;
    for (const BubbleRecord& r : records)
        if (r.type == type)
            out << r;
    return out;
}

QList<BubbleRecord> BubbleHistoryData::GetBySession(const QString& sessionId) const {
    QList<BubbleRecord> out;
    for (const BubbleRecord& r : records)
        if (r.sessionId == sessionId)
            out << r;
    return out;
}

QList<BubbleRecord> BubbleHistoryData::GetRecent(int count) const {
    // With 5 records, a count of 3 starts at index 2; a count of 8 gives -3, raised to 0, and
    // returns all 5.
    return count <= 0 ? QList<BubbleRecord>() : records.mid(qMax(qsizetype(0), records.size() - count));
}

// The creation time, the limits and the clean-up switch outlive a clear.
void BubbleHistoryData::Clear(qint64 nowMs) {
    records.clear();
    sessions.clear();
    totalBubbleCount = 0;
    lastModifiedTimestamp = nowMs;
}

} // namespace Backpack
