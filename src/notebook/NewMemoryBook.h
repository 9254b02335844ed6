#pragma once
#include "host/Component.h"
#include "host/Task.h"
#include "notebook/NotebookRecords.h"
#include <QPointer>
#include <memory>

namespace DeepSeek {
class DiaryChat;
}

namespace NewMemorySystem {

class NotebookStore;

/// The second memory book: typed entries in one collection, stored as one JSON record (product
/// name + "_NewMemoryBook_Data"), statistics after every change, events for its views, and a
/// save after every change, every 30 s of scaled time, at pause, at quit and when it is
/// destroyed (once loaded).
/// After `summaryThreshold` new entries an automatic summary asks the chat window's diary
/// request (on the book's own scene object) for a sentence and files it as "自动记忆总结";
/// one attempt runs at a time, and `summarizingChanged` tells when one begins and ends, also
/// after a skip. A record that can't be read is set aside; one bad timestamp empties nothing.
class NewMemoryBook : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enableAutoSave MEMBER enableAutoSave NOTIFY changed)
    Q_PROPERTY(double autoSaveInterval MEMBER autoSaveInterval NOTIFY changed)
    Q_PROPERTY(int summaryThreshold MEMBER summaryThreshold NOTIFY changed)
    Q_PROPERTY(bool enableDebugLog MEMBER enableDebugLog NOTIFY changed)
    Q_PROPERTY(QString summarizationPromptTemplate MEMBER summarizationPromptTemplate NOTIFY changed)
    Q_PROPERTY(bool IsSummarizing READ IsSummarizing NOTIFY summarizingChanged)
    Q_PROPERTY(int EntryCount READ EntryCount NOTIFY collectionChanged)

public:
    static const QString DEFAULT_PROMPT;

    explicit NewMemoryBook(QObject* parent = nullptr);
    ~NewMemoryBook() override;

    /// Adds a player note (dated `date` when given, else today) and runs the summary check.
    void AddPlayerInput(const QString& content, const QString& title = {}, const QStringList& tags = {},
                        const QString& date = {});
    void AddDailySummary(const QString& content, const QString& title = {});
    void AddImportantEvent(const QString& content, const QString& title = {}, const QStringList& tags = {});
    void AddEmotionalRecord(const QString& content, int moodScore, const QStringList& tags = {});
    void AddCustomNote(const QString& content, const QString& title = {}, const QStringList& tags = {});
    void AddEntry(const MemoryEntry& entry);
    bool RemoveEntry(const QString& id);
    bool UpdateEntry(const QString& id, const std::function<void(MemoryEntry&)>& updateAction);
    const MemoryEntry* GetEntry(const QString& id) const;
    QList<MemoryEntry> GetRecentEntries(int count) const { return memoryCollection.GetRecent(count); }
    QList<MemoryEntry> GetEntriesByType(MemoryType type) const { return memoryCollection.GetByType(type); }
    QList<MemoryEntry> GetEntriesByDateRange(const QDateTime& start, const QDateTime& end) const {
        return memoryCollection.GetByDateRange(start, end);
    }
    QList<MemoryEntry> GetImportantEntries() const { return memoryCollection.GetImportant(); }
    QList<MemoryEntry> SearchEntries(const QString& keyword) const {
        return memoryCollection.Search(keyword);
    }
    Q_INVOKABLE void SaveData();
    Q_INVOKABLE void LoadData();
    Q_INVOKABLE void ClearAllData();
    void UpdateStats();

    // The automatic summary.
    /// Starts an attempt unless one runs; the task ends with the stored entry, or nothing.
    Host::Task<MemoryEntry> GenerateAutomaticSummary();
    Host::Task<MemoryEntry> ForceSummarize(int minEntries);
    float GetProgressPercentage() const { return float(entriesSinceLastSummary) / float(summaryThreshold); }
    int GetEntriesUntilNextSummary() const { return std::max(0, summaryThreshold - entriesSinceLastSummary); }
    bool IsReadyForSummary() const { return entriesSinceLastSummary >= summaryThreshold; }
    /// Entries later than the newest summary (all without one); a timestamp that does not
    /// parse counts as not later.
    int CalculateEntriesSinceLastSummary() const;

    bool IsInitialized() const { return initialized; }
    bool IsSummarizing() const { return summarizing; }
    const MemoryCollection& Collection() const { return memoryCollection; }
    const MemoryStats& Stats() const { return stats; }
    int EntryCount() const { return memoryCollection.totalEntries(); }
    int EntriesSinceLastSummary() const { return entriesSinceLastSummary; }
    /// The diary request used for summaries: the one set, else the chat window on this object.
    void SetDiaryChat(DeepSeek::DiaryChat* writer) { diaryWriter = writer; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    bool enableAutoSave = true;
    double autoSaveInterval = 30;
    int summaryThreshold = 20;
    bool enableDebugLog = true;
    QString summarizationPromptTemplate;

Q_SIGNALS:
    void changed();
    void memoryAdded(const NewMemorySystem::MemoryEntry& entry);
    void memoryRemoved(const NewMemorySystem::MemoryEntry& entry);
    void memoryUpdated(const NewMemorySystem::MemoryEntry& entry);
    void summaryGenerated(const NewMemorySystem::MemoryEntry& entry);
    void statsUpdated();
    void collectionChanged();
    void initializationComplete();
    void summaryStarted();
    void summaryCompleted(const NewMemorySystem::MemoryEntry& entry);
    void summaryFailed(const QString& message);
    void summarizingChanged();

private:
    void CheckAutoSave();
    void SaveChange();
    void CheckAutoSummarization();
    Host::Sequence RunSummary(std::shared_ptr<Host::Promise<MemoryEntry>> promise);
    void EndSummary(const std::shared_ptr<Host::Promise<MemoryEntry>>& promise,
                    const std::optional<MemoryEntry>& result);
    std::optional<QDateTime> NewestSummaryTime() const;
    DeepSeek::DiaryChat* Writer() const;
    QDateTime Now() const;
    void Log(const QString& line) const;

    MemoryCollection memoryCollection;
    MemoryStats stats;
    std::unique_ptr<NotebookStore> store;
    QString lastSummaryId;
    int entriesSinceLastSummary = 0;
    double lastAutoSaveTime = 0;
    bool initialized = false, loaded = false, summarizing = false;
    DeepSeek::DiaryChat* diaryWriter = nullptr;
    Host::SequenceHandle summary = 0;
};

} // namespace NewMemorySystem
