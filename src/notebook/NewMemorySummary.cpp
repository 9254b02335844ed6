// The second memory book's automatic summary: the counter, the attempt and its events.
#include "chat/DiaryChat.h"
#include "host/Engine.h"
#include "notebook/NewMemoryBook.h"
#include "platform/Log.h"

namespace NewMemorySystem {

// RunSummary replaces the {0} marker with the text of the waiting entries; a template without the
// marker would send no entries at all.
const QString NewMemoryBook::DEFAULT_PROMPT = QStringLiteral(
    "请对以下记忆内容进行总结和提炼，生成一个简洁的记忆摘要。\r\n\r\n## 最近记忆内容：\r\n{0}\r\n\r\n## "
    "要求：\r\n"
    "1. 总结核心要点（最多3个）\r\n2. 提取情感倾向（积极/中性/消极）\r\n3. 标记重要事件\r\n4. "
    "建议适当的标签\r\n"
    "5. 保持50字以内的简洁总结\r\n\r\n请以JSON格式返回，包含以下字段：\r\n- summary: 总结内容\r\n"
    "- mood: 情感倾向（positive/neutral/negative）\r\n- important_points: 重要要点数组\r\n- suggested_tags: "
    "建议标签数组");

// Picks the newest summary by comparing the stored timestamp text, so that text must sort in time
// order. The result is empty both without a summary and when the newest one's timestamp can't be
// parsed; in either case the 24-hour check in RunSummary doesn't apply.
std::optional<QDateTime> NewMemoryBook::NewestSummaryTime() const {
    const MemoryEntry* newest = nullptr;
    for (const MemoryEntry& e : memoryCollection.entries)
        if (e.type == MemoryType::DailySummary && (!newest || e.timestamp > newest->timestamp))
            newest = &e;
    return newest ? ParseTimestamp(newest->timestamp) : std::nullopt;
}

int NewMemoryBook::CalculateEntriesSinceLastSummary() const {
    const MemoryEntry* newest = nullptr;
    qsizetype newestAt = -1;
    for (qsizetype i = 0; i < memoryCollection.entries.size(); ++i) {
        const MemoryEntry& e = memoryCollection.entries[i];
        if (e.type == MemoryType::DailySummary && (!newest || e.timestamp > newest->timestamp)) {
            newest = &e;
            newestAt = i;
        }
    }
    if (!newest)
        return EntryCount();
    const std::optional<QDateTime> since = ParseTimestamp(newest->timestamp);
    int count = 0;
    for (qsizetype i = 0; i < memoryCollection.entries.size(); ++i) {
        const std::optional<QDateTime> t = ParseTimestamp(memoryCollection.entries[i].timestamp);
        // Strictly later, so the summary itself is not counted. If the summary's own time is
        // unreadable, position decides instead: with six entries and that summary at index 3,
        // entries 4 and 5 count and the result is 2.
        if (since ? (t && *t > *since) : i > newestAt) // an unreadable time is never later
            ++count;
    }
    return count;
}

// A writer set through SetDiaryChat wins; otherwise the first diary chat among the owner's
// components is taken. Null is a normal result, which RunSummary reports as a failure.
DeepSeek::DiaryChat* NewMemoryBook::Writer() const {
    if (diaryWriter)
        return diaryWriter;
    if (Host::SceneObject* object = Owner())
        for (Host::Component* c : object->Components())
            if (auto* writer = dynamic_cast<DeepSeek::DiaryChat*>(c))
                return writer;
    return nullptr;
}

// The returned task is dropped on purpose of nothing waiting here: results reach listeners through
// the signals. A call during a running attempt starts no second one.
void NewMemoryBook::CheckAutoSummarization() {
    if (entriesSinceLastSummary >= summaryThreshold)
        GenerateAutomaticSummary();
}

Host::Task<MemoryEntry> NewMemoryBook::GenerateAutomaticSummary() {
    auto promise = std::make_shared<Host::Promise<MemoryEntry>>(this);
    if (summarizing) { // one request, one summary
        promise->ResolveEmpty();
        return promise->GetTask();
    }
    // Set before the signals and the sequence, so a listener that reads IsSummarizing sees true
    // and one that asks for another summary gets an empty task.
    summarizing = true;
    Q_EMIT summarizingChanged();
    Q_EMIT summaryStarted();
    summary = StartSequence(RunSummary(promise));
    return promise->GetTask();
}

// Skips only the threshold, not the checks in RunSummary: with minEntries 2 and three entries
// waiting, this test passes but the attempt still ends with nothing, as it needs five. A summary
// less than 24 hours old stops it too.
Host::Task<MemoryEntry> NewMemoryBook::ForceSummarize(int minEntries) {
    const qsizetype waiting = GetRecentEntries(entriesSinceLastSummary).size();
    if (waiting < minEntries) {
        Log(QStringLiteral("[NewMemoryBook] 条目不足，无法强制总结（当前%1条，需要至少%2条）")
                .arg(waiting)
                .arg(minEntries));
        Host::Promise<MemoryEntry> none;
        none.ResolveEmpty();
        return none.GetTask();
    }
    return GenerateAutomaticSummary();
}

// Each way out of RunSummary has to pass through here, or the flag stays set and no later attempt
// can start. The flag is cleared before the signal because listeners read it, and the promise is
// resolved last, when the book is ready for a new attempt.
void NewMemoryBook::EndSummary(const std::shared_ptr<Host::Promise<MemoryEntry>>& promise,
                               const std::optional<MemoryEntry>& result) {
    summarizing = false;
    summary = 0;
    Q_EMIT summarizingChanged();
    if (result)
        promise->Resolve(*result);
    else
        promise->ResolveEmpty();
}

Host::Sequence NewMemoryBook::RunSummary(std::shared_ptr<Host::Promise<MemoryEntry>> promise) {
    // A summary 23 hours old skips the attempt, one exactly 24 hours old does not; a time in the
    // future also skips, since secsTo is then negative. The counter restarts at 0, so a full
    // threshold of new entries must gather before the next automatic try.
    if (const auto newest = NewestSummaryTime(); newest && newest->secsTo(Now()) < 24 * 3600) {
        Log(QStringLiteral("[NewMemoryBook] 24小时内已有总结，跳过自动总结"));
        entriesSinceLastSummary = 0;
        EndSummary(promise, std::nullopt);
        co_return;
    }
    DeepSeek::DiaryChat* writer = Writer();
    if (!writer) {
        qCWarning(lcApp).noquote() << QStringLiteral("[NewMemoryBook] 无法生成总结：缺少ChatWindow组件");
        Q_EMIT summaryFailed(QStringLiteral("缺少ChatWindow组件"));
        EndSummary(promise, std::nullopt);
        co_return;
    }
    // A copy taken before the wait for the reply. The prompt and the ids linked below both come
    // from it, so the links name what was really summarised even if the collection changes
    // meanwhile.
    const QList<MemoryEntry> recent = GetRecentEntries(entriesSinceLastSummary);
    if (recent.size() <= 4) {
        Log(QStringLiteral("[NewMemoryBook] 待总结条目不足（%1条），跳过总结").arg(recent.size()));
        EndSummary(promise, std::nullopt);
        co_return;
    }
    std::optional<MemoryEntry> stored;
    QString failure;
    try {
        QStringList lines;
        for (const MemoryEntry& e : recent)
            lines << u'[' + e.date + QStringLiteral("] ") + e.title + QStringLiteral(": ") + e.content;
        QString prompt = summarizationPromptTemplate;
        prompt.replace(QStringLiteral("{0}"), lines.join(QStringLiteral("\n\n")));
        Log(QStringLiteral("[NewMemoryBook] 开始生成自动总结，共%1条记忆").arg(recent.size()));
        const std::optional<QString> reply = co_await writer->GenerateDiaryContent(Now().addDays(-1), prompt);
        if (!reply || reply->isEmpty()) {
            failure = QStringLiteral("AI返回内容为空");
        } else {
            MemoryEntry entry = MemoryEntry::Make(MemoryType::DailySummary, *reply, Now());
            entry.summary = *reply;
            entry.title = QStringLiteral("自动记忆总结");
            entry.tags = {QStringLiteral("自动总结"), QStringLiteral("AI生成")};
            QStringList ids;
            for (const MemoryEntry& e : recent)
                ids << e.id;
            entry.relatedEntries = ids.join(u',');
            AddEntry(entry);
            lastSummaryId = entry.id;
            entriesSinceLastSummary = 0;
            // Walks the stored entries by reference, since the copies in recent would not change
            // the book. An entry with links "a" becomes "a," plus the summary's id, and one
            // removed during the wait is simply not found.
            for (MemoryEntry& e : memoryCollection.entries)
                if (ids.contains(e.id))
                    e.relatedEntries +=
                        (e.relatedEntries.isEmpty() ? QString() : QStringLiteral(",")) + entry.id;
            SaveChange(); // the summarised notes now name their summary: stored at once too
            stored = entry;
        }
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        qCCritical(lcApp).noquote() << QStringLiteral("[NewMemoryBook] 自动总结失败: ") + failure;
    }
    // These signals go out while IsSummarizing is still true; it turns false in EndSummary. After
    // a failure the counter keeps its value, so a later check can try again.
    if (stored) {
        Q_EMIT summaryGenerated(*stored);
        Q_EMIT summaryCompleted(*stored);
        Log(QStringLiteral("[NewMemoryBook] 自动总结生成成功: ") + stored->title);
    } else {
        Q_EMIT summaryFailed(failure);
    }
    EndSummary(promise, stored);
}

} // namespace NewMemorySystem
