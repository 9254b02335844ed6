#pragma once
#include "platform/Json.h"
#include "platform/OrderedMap.h"
#include <QList>
#include <QString>

namespace Backpack {

/// Kinds of the answer book's bubbles, stored as integers. (The chat record has an enum of
/// the same short name: write this one qualified.)
enum class BubbleType {
    PlayerMessage,
    KeywordResponse,
    ProactiveDialog,
    SongChat,
    GeneralChat,
    AiResponse,
    System,
    Other
};
QString BubbleTypeName(BubbleType type);

/// One bubble of the history. Times are Unix milliseconds.
struct BubbleRecord {
    QString id;
    QString sessionId;
    BubbleType type = BubbleType::Other;
    qint64 timestamp = 0;
    qint64 localTimestamp = 0;
    QString triggerKeyword;
    QString bubbleText;
    bool isFromPlayer = false;
    QString branchId;
    QString songName;
    QString responseId;
    QString characterId = QStringLiteral("Default");
    qint32 messageLength = 0;
    bool isRead = false;
    Platform::OrderedMap<QString, QString> extraData; ///< always empty

    /// A record made now with a new id, the text and its length.
    static BubbleRecord Make(BubbleType type, const QString& text, qint64 nowMs);
    static BubbleRecord CreatePlayerMessage(const QString& text, const QString& sessionId, qint64 nowMs);
    static BubbleRecord CreateKeywordResponse(const QString& text, const QString& keyword,
                                              const QString& responseId, qint64 nowMs);
    static BubbleRecord CreateSongChat(const QString& text, const QString& songName, qint64 nowMs);
    QString GetTypeString() const { return BubbleTypeName(type); }
};

/// A session: one user message and the lines that answered it.
struct BubbleSession {
    QString sessionId;
    QString title;
    BubbleType primaryType = BubbleType::Other;
    qint64 startTime = 0;
    qint64 endTime = 0;
    qint32 bubbleCount = 0;
    bool isEnded = false;

    static BubbleSession Make(qint64 nowMs);
};

/// The history, oldest first, trimmed to its limits as it grows.
struct BubbleHistoryData {
    qint32 dataVersion = 3;
    QString formatVersion = QStringLiteral("3.0");
    QList<BubbleRecord> records;
    QList<BubbleSession> sessions;
    qint64 createdTimestamp = 0;
    qint64 lastModifiedTimestamp = 0;
    qint32 totalBubbleCount = 0;
    qint32 maxRecords = 1000;
    qint32 maxSessions = 200;
    bool enableAutoCleanup = true;

    static BubbleHistoryData Make(qint64 nowMs);
    /// Appends; past `maxRecords` the oldest go. `totalBubbleCount` counts every record added.
    void AddRecord(BubbleRecord record, qint64 nowMs);
    /// Appends; past `maxSessions` the single oldest goes. Records keep their session ids.
    void AddSession(BubbleSession session);
    int GetCountByType(BubbleType type) const;
    QList<BubbleRecord> GetByType(BubbleType type) const;
    QList<BubbleRecord> GetBySession(const QString& sessionId) const;
    QList<BubbleRecord> GetRecent(int count) const;
    void Clear(qint64 nowMs);
};

/// A session title: the text, or its first 20 UTF-16 units and "..." (never half a pair).
QString SessionTitle(const QString& text);
/// A new GUID as 32 lower-case hexadecimal digits.
QString NewCompactGuid();

BOOST_DESCRIBE_STRUCT(BubbleRecord, (),
                      (id, sessionId, type, timestamp, localTimestamp, triggerKeyword, bubbleText,
                       isFromPlayer, branchId, songName, responseId, characterId, messageLength, isRead,
                       extraData))
BOOST_DESCRIBE_STRUCT(BubbleSession, (),
                      (sessionId, title, primaryType, startTime, endTime, bubbleCount, isEnded))
BOOST_DESCRIBE_STRUCT(BubbleHistoryData, (),
                      (dataVersion, formatVersion, records, sessions, createdTimestamp, lastModifiedTimestamp,
                       totalBubbleCount, maxRecords, maxSessions, enableAutoCleanup))

} // namespace Backpack
