#pragma once
#include "chat/ChatHistoryFile.h"
#include "chat/ChatRecords.h"
#include "host/Component.h"
#include <deque>
#include <optional>

namespace DeepSeek {

/// What the user has seen in the chat, kept across runs in "chat_history.json" in the
/// product folder of the data folder: user records are queued and flushed in batches (every
/// 0.5 s of scaled time, at the fifth, on pause and quit), replies are handed to the writer at
/// once, and the list is capped at 2000. `ChatHistoryFile` writes them off the interface
/// thread, in order, one journal line each; pause and quit wait until they have landed. A
/// file with bad content is set aside at load; one that can't be read is left alone for the
/// run. A reply stored at once takes the queued records in first, so the file keeps screen order.
class ChatDataManager : public Host::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int MAX_HISTORY_COUNT = 2000;
    static constexpr double SAVE_INTERVAL = 0.5;
    static constexpr int DATA_VERSION = 2;

    explicit ChatDataManager(QObject* parent = nullptr);
    /// The single instance, made on first use on an object of its own.
    static ChatDataManager* Instance();

    void SaveMessage(const QString& message, bool isUser, const QString& role = {},
                     BubbleType bubbleType = BubbleType::Normal, const QString& sourceSystem = {});
    void SaveMessageImmediately(const QString& message, bool isUser, const QString& role = {},
                                BubbleType bubbleType = BubbleType::Normal, const QString& sourceSystem = {});
    QList<ChatMessageData> GetChatHistory() const { return chatHistory; }
    /// Empties the list and the queue and removes the file (and the folder when empty).
    void ClearHistory();
    /// Writes everything and quits the app.
    void QuitGame();

    bool BackupData();
    bool RestoreFromBackup();
    bool ExportToJson(const QString& exportPath);
    bool ImportFromJson(const QString& importPath);
    QList<ChatMessageData> GetChatHistoryBySource(const QString& sourceSystem) const;
    QList<ChatMessageData> GetChatHistoryByTimeRange(const QDateTime& start, const QDateTime& end) const;
    int GetMessageCount() const { return int(chatHistory.size()); }
    QString GetSavePath() const { return savePath; }
    /// Waits until every record handed to the writer has landed; false when one did not.
    bool WaitForWrites() { return SaveToFile(); }
    /// Records waiting to be flushed.
    int QueuedCount() const { return int(saveQueue.size()); }

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    ChatMessageData MakeRecord(const QString& message, bool isUser, const QString& role, BubbleType type,
                               const QString& source) const;
    void TakeQueue();
    void Cap();
    void SaveQueuedMessages();
    /// Waits until everything handed to the writer has landed; false when some did not.
    bool SaveToFile();
    static std::optional<QList<ChatMessageData>> ReadFile(const QString& path);
    bool WriteFile(const QString& path) const;
    /// Logs `failureLine` with the reason when the files are left untouched for this run.
    bool Untouchable(const char* failureLine) const;
    void Append(ChatMessageData record);
    Host::Sequence QuitSequence();

    QString folder, savePath, backupPath;
    QList<ChatMessageData> chatHistory;
    std::unique_ptr<ChatHistoryFile> file;
    std::deque<ChatMessageData> saveQueue;
    bool isSaving = false;
    /// The quit sequence has taken the queue but not yet written the file.
    bool quitUnwritten = false;
    double lastSaveTime = 0;
};

} // namespace DeepSeek
