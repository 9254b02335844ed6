#pragma once
#include "host/Component.h"
#include "host/Task.h"
#include <QDateTime>
#include <QPointer>

namespace NewMemorySystem {

class NewMemoryBook;

/// Sits beside the second memory book: counts the entries added since it started, reports
/// the book's progress towards its next summary and can force one.
class NewMemorySummarizer : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NewMemorySystem::NewMemoryBook* memoryBook MEMBER memoryBook NOTIFY changed)
    Q_PROPERTY(int minimumEntriesForSummary MEMBER minimumEntriesForSummary NOTIFY changed)
    Q_PROPERTY(bool enableDebugLog MEMBER enableDebugLog NOTIFY changed)

public:
    enum class SummaryType { Daily, Weekly, Monthly, Custom };
    Q_ENUM(SummaryType)

    explicit NewMemorySummarizer(QObject* parent = nullptr);

    /// Forces a summary of at least five entries; does not wait for it.
    Q_INVOKABLE void ForceSummarize();
    /// "已记录: {0}/{1} 条记忆", or "记忆簿未初始化" without a book.
    Q_INVOKABLE QString GetProgressInfo() const;
    /// Runs the book's automatic summary when enough entries wait; always ends with nothing.
    Host::Task<bool> GenerateDailySummary();
    bool IsSummarizing() const { return isSummarizing; }
    int PendingEntries() const { return pendingEntries; }
    float ProgressPercentage() const;
    QDateTime LastSummaryTime() const { return lastSummaryTime; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    QPointer<NewMemoryBook> memoryBook;
    int minimumEntriesForSummary = 5;
    bool enableDebugLog = true;
    QString dailySummaryTemplate;

Q_SIGNALS:
    void changed();
    void progressUpdated(float progress);

private:
    Host::Sequence RunDaily(std::shared_ptr<Host::Promise<bool>> promise);
    bool isSummarizing = false;
    int pendingEntries = 0;
    QDateTime lastSummaryTime;
    QMetaObject::Connection added;
};

} // namespace NewMemorySystem
