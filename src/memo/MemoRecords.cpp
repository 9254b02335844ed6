/*
 * Holds the operations on the memo list and turns it to and from JSON. The methods that change the
 * tasks also renew lastSavedAt with the time from MemoNow, and those that take an index ignore one
 * outside the list.
 */
#include "memo/MemoRecords.h"
#include "host/Engine.h"
#include "platform/Log.h"

namespace Memo {

// Gives Unix seconds from the engine's clock, or from the system clock when no engine is current.
qint64 MemoNow() {
    if (Host::Engine* engine = Host::Engine::Current())
        return engine->Clock().Now().toSecsSinceEpoch();
    return QDateTime::currentSecsSinceEpoch();
}

void MemoData::AddTask(const MemoTaskData& task) {
    tasks.append(task);
    lastSavedAt = MemoNow();
}

void MemoData::RemoveTask(int index) {
    // With three tasks, 0 to 2 are accepted; 3 or -1 returns with lastSavedAt unchanged.
    if (index < 0 || index >= tasks.size())
        return;
    tasks.removeAt(index);
    lastSavedAt = MemoNow();
}

void MemoData::UpdateTaskCompletion(int index, bool isCompleted) {
    if (index < 0 || index >= tasks.size())
        return;
    tasks[index].isCompleted = isCompleted;
    tasks[index].UpdateTimestamp();
    lastSavedAt = MemoNow();
}

void MemoData::UpdateTaskContent(int index, const QString& content) {
    if (index < 0 || index >= tasks.size())
        return;
    tasks[index].content = content;
    tasks[index].UpdateTimestamp();
    lastSavedAt = MemoNow();
}

void MemoData::Clear() {
    tasks.clear();
    lastSavedAt = MemoNow();
}

int MemoData::GetCompletedTaskCount() const {
    return int(
        std::count_if(tasks.begin(), tasks.end(), [](const MemoTaskData& t) { return t.isCompleted; }));
}

QByteArray MemoData::ToJson() const {
    return Platform::Json::ToJson(*this, true);
}

MemoData::Read MemoData::FromJson(const QByteArray& json) {
    Read read;
    // Empty input returns the fresh Read as it is, without marking it as damaged.
    if (json.isEmpty()) {
        qCWarning(lcStore) << "FromJson: 传入的 JSON 字符串为空";
        return read;
    }
    QString error;
    MemoData parsed;
    const auto outcome = Platform::Json::ReadRecord(json, parsed, &error);
    if (outcome == Platform::Json::Outcome::NotJson) {
        qCCritical(lcStore).noquote() << QStringLiteral("解析备忘录数据失败: ") + error +
                                             QStringLiteral("\nJSON 内容: ") + QString::fromUtf8(json);
        read.damaged = true;
        return read;
    }
    // JSON of the wrong kind is marked as damaged, yet whatever ReadRecord filled in is still
    // returned, unlike in the NotJson case.
    read.damaged = outcome == Platform::Json::Outcome::WrongKind;
    if (read.damaged)
        qCCritical(lcStore).noquote() << QStringLiteral("解析备忘录数据失败: ") + error;
    // A version of 0 is raised to 1 before the data is handed on.
    if (parsed.version == 0)
        parsed.version = 1;
    qCInfo(lcStore).noquote() << QStringLiteral("FromJson: 成功解析 %1 个任务").arg(parsed.tasks.size());
    read.data = parsed;
    return read;
}

} // namespace Memo
