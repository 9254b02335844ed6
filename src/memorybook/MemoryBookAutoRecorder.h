#pragma once
#include "chat/ChatRecorder.h"
#include "memorybook/Keywords.h"
#include <QSet>
#include <memory>

namespace Platform {
class DurableFile;
}

class MemoryBookPanel;

namespace DeepSeek::MemoryBook {

/// Files the chat into the memory book: up to five keywords of every message on today's
/// page (each once a day), a short conversation history, the plain day file, and a local
/// summary when the book's 20-turn window fills. It records only with `enableAutoRecord`,
/// which the scene sets. One recorder per run: the first registers and survives scene
/// loads, later copies remove themselves. Its debug lines quote chat text, so they are
/// information lines. Nothing it does throws to the chat window. The day file is written
/// whole under the app's durability rule (in the background, retried, the user told when it
/// can't be written); the book goes on either way.
class MemoryBookAutoRecorder : public DeepSeek::ChatRecorder {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enableAutoRecord MEMBER enableAutoRecord NOTIFY changed)
    Q_PROPERTY(bool enableAutoSummarize MEMBER enableAutoSummarize NOTIFY changed)
    Q_PROPERTY(bool recordUserMessages MEMBER recordUserMessages NOTIFY changed)
    Q_PROPERTY(bool recordAiMessages MEMBER recordAiMessages NOTIFY changed)
    Q_PROPERTY(int maxKeywordsPerMessage MEMBER maxKeywordsPerMessage NOTIFY changed)
    Q_PROPERTY(bool debugMode MEMBER debugMode NOTIFY changed)
    Q_PROPERTY(bool enableDailyFileStorage MEMBER enableDailyFileStorage NOTIFY changed)
    Q_PROPERTY(QString dailyMemoryFilePath MEMBER dailyMemoryFilePath NOTIFY changed)

public:
    static constexpr int MAX_HISTORY = 50;

    explicit MemoryBookAutoRecorder(QObject* parent = nullptr);
    ~MemoryBookAutoRecorder() override;

    static MemoryBookAutoRecorder* Instance();

    void ProcessUserMessage(const QString& message) override;
    void ProcessAiMessage(const QString& message) override;
    Q_INVOKABLE void ProcessChatMessage(const QString& message, bool isUserMessage);
    Q_INVOKABLE void TriggerSummary();
    Q_INVOKABLE void ClearConversationHistory();
    void AddMemoryEntry(const QString& content, MemoryBookDataType dataType);
    /// Rewrites today's day file from the book's entries of `currentDateKey`, in store order.
    Q_INVOKABLE void RewriteDailyFile();
    QString GetTodayMemoryFilePath() const { return todayMemoryFilePath; }
    Q_INVOKABLE void OpenTodayMemoryFile() {}
    Q_INVOKABLE void ForceRefreshMemoryBookUI();

    const QList<ConversationEntry>& History() const { return conversationHistory; }
    QString CurrentDateKey() const { return currentDateKey; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    bool enableAutoRecord = false;
    bool enableAutoSummarize = true;
    bool recordUserMessages = true;
    bool recordAiMessages = true;
    int maxKeywordsPerMessage = 5;
    bool debugMode = true;
    bool enableDailyFileStorage = true;
    QString dailyMemoryFilePath = QStringLiteral("Assets/Scripts/记忆系统/记忆簿/每日记忆");

Q_SIGNALS:
    void changed();

private:
    void Process(const QString& message, bool user);
    void CheckNewDay();
    void AddKeywordEntry(const QString& keyword, const QString& sourceMessage);
    void Remember(const QString& message, bool user);
    void AppendToDailyFile(const QString& content);
    /// Opens today's day file and reads what it holds, to append after it.
    void OpenDayFile();
    void WriteDayFile(const QByteArray& bytes);
    void GenerateAISummary();
    void SaveAll();
    QString Folder() const;
    QString Today() const;
    MemoryBookPanel* Panel() const;

    QList<ConversationEntry> conversationHistory;
    QSet<QString> sessionKeywords;
    QString currentDateKey;
    double nextDayLook = 0; // the app's real time at which a frame looks at the date again
    QString todayMemoryFilePath;
    std::unique_ptr<Platform::DurableFile> dayFile;
    QByteArray dayBytes; ///< what today's day file holds, as last written
    bool registered = false;
};

} // namespace DeepSeek::MemoryBook
