/*
 * Links the memory book to whatever shows its progress: Start finds the book and listens for added
 * entries, each of which raises a counter and sends out the book's current progress. The book
 * makes the summaries; this class decides whether to ask for one and wraps the wait in a task of
 * its own.
 */
#include "notebook/NewMemorySummarizer.h"
#include "host/SceneObject.h"
#include "notebook/NewMemoryBook.h"
#include "platform/Log.h"

namespace NewMemorySystem {

NewMemorySummarizer::NewMemorySummarizer(QObject* parent)
    : Host::Component(parent) {}

void NewMemorySummarizer::Awake() {
    if (dailySummaryTemplate.isEmpty())
        dailySummaryTemplate =
            QStringLiteral("请分析以下记忆内容，总结今天的要点、情感倾向和值得记住的事：\n{0}");
    lastSummaryTime = QDateTime(QDate(1, 1, 1), QTime(0, 0));
}

void NewMemorySummarizer::Start() {
    if (!memoryBook)
        memoryBook = GetComponent<NewMemoryBook>();
    if (memoryBook)
        added = connect(memoryBook, &NewMemoryBook::memoryAdded, this, [this] {
            ++pendingEntries;
            Q_EMIT progressUpdated(ProgressPercentage());
        });
}

void NewMemorySummarizer::OnDestroy() {
    disconnect(added);
}

// A fraction of the threshold, not a number out of 100: 5 entries of 20 give 0.25, and more than
// 20 give a value above 1.
float NewMemorySummarizer::ProgressPercentage() const {
    return memoryBook ? memoryBook->GetProgressPercentage() : 0.0f;
}

void NewMemorySummarizer::ForceSummarize() {
    if (memoryBook)
        memoryBook->ForceSummarize(5);
}

QString NewMemorySummarizer::GetProgressInfo() const {
    if (!memoryBook)
        return QStringLiteral("记忆簿未初始化");
    const int since = memoryBook->EntriesSinceLastSummary();
    // The second number is the threshold until that is passed: 12 of 20 gives 12 + 8, shown as
    // 12/20, while 23 gives 23 + 0, shown as 23/23.
    return QStringLiteral("已记录: %1/%2 条记忆")
        .arg(since)
        .arg(since + memoryBook->GetEntriesUntilNextSummary());
}

Host::Task<bool> NewMemorySummarizer::GenerateDailySummary() {
    auto promise = std::make_shared<Host::Promise<bool>>(this);
    if (isSummarizing || !memoryBook) {
        promise->ResolveEmpty();
        return promise->GetTask();
    }
    StartSequence(RunDaily(promise));
    return promise->GetTask();
}

Host::Sequence NewMemorySummarizer::RunDaily(std::shared_ptr<Host::Promise<bool>> promise) {
    isSummarizing = true;
    // An exception from the book stops here as a log line, so the flag is still cleared and the
    // caller's task still ends.
    try {
        if (memoryBook->GetRecentEntries(memoryBook->EntriesSinceLastSummary()).size() >=
            minimumEntriesForSummary)
            co_await memoryBook->GenerateAutomaticSummary();
    } catch (const std::exception& e) {
        qCWarning(lcApp).noquote() << QStringLiteral("[NewMemorySummarizer] 总结失败: ") +
                                          QString::fromUtf8(e.what());
    }
    isSummarizing = false;
    promise->ResolveEmpty();
}

} // namespace NewMemorySystem
