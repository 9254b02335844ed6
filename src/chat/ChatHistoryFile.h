#pragma once
#include "chat/ChatRecords.h"
#include "platform/DurableFile.h"
#include <memory>
#include <optional>

namespace DeepSeek {

/// The chat history on disk: the snapshot "chat_history.json" (the whole list, in the format
/// it always had) and beside it "chat_history.json.journal", which records appended since the
/// snapshot was written, one compact JSON line each, after a header line naming the snapshot
/// it continues. A reply's save costs the interface thread one record handed over; the
/// writer thread appends and syncs one line, and now and then folds the journal into a new
/// snapshot. A journal left by an older snapshot (a crash between the two writes) is ignored,
/// and a line cut short at its end (a crash mid-append) is dropped.
class ChatHistoryFile {
public:
    static constexpr int COMPACT_AFTER = 256; ///< journal lines before a new snapshot

    struct Loaded {
        QList<ChatMessageData> messages;
        bool found = false; ///< a snapshot or a journal was there
        QString error;      ///< why a file could not be read (both are then left alone)
    };

    ChatHistoryFile(const QString& snapshotPath, int cap, std::shared_ptr<Platform::SaveStatus> status);
    ~ChatHistoryFile();

    /// Reads the snapshot and the journal once. A read error leaves both files alone for the
    /// run; bad content (a record of the wrong kind too) is set aside before the first write,
    /// keeping the records that read.
    Loaded Load();
    void Append(const ChatMessageData& record);
    /// Writes `messages` as the whole history (import, restore).
    void Replace(const QList<ChatMessageData>& messages);
    /// Removes both files (and the folder when it is left empty); the next write makes the
    /// folder again.
    void Clear(const QString& folderToRemove);
    /// Waits until every change has landed; false when one is still unwritten.
    bool Flush();
    bool IsWritable() const;
    /// Why nothing is written in this run, for the store's own failure lines.
    static inline const QString UNTOUCHABLE = QStringLiteral(
        "the history files could not be read or set aside; they are left untouched for this run");

    /// The snapshot's bytes for a list (a byte-order mark, then the pretty-printed wrapper).
    static QByteArray SnapshotBytes(const QList<ChatMessageData>& messages);
    /// Reads snapshot bytes; nothing when they are not a history at all.
    static std::optional<QList<ChatMessageData>> ParseSnapshot(QByteArray bytes, bool* damaged = nullptr);

    struct Shared;

private:
    void Submit();

    Platform::DurableFile snapshot, journal;
    std::shared_ptr<Shared> shared;
};

} // namespace DeepSeek
