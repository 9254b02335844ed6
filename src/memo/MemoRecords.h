#pragma once
#include "platform/Json.h"
#include <QList>
#include <QString>

/// The memo list's stored records: one JSON record of rows, top to bottom.
namespace Memo {

/// Unix seconds now, on the running app's clock.
qint64 MemoNow();

/// One row. Both constructors stamp `createdAt` and `updatedAt` with the current time.
struct MemoTaskData {
    QString content;
    bool isCompleted = false;
    qint64 createdAt = MemoNow();
    qint64 updatedAt = createdAt;

    MemoTaskData() = default;
    MemoTaskData(const QString& taskContent, bool completed)
        : content(taskContent)
        , isCompleted(completed) {}
    void UpdateTimestamp() { updatedAt = MemoNow(); }
};
BOOST_DESCRIBE_STRUCT(MemoTaskData, (), (content, isCompleted, createdAt, updatedAt))

/// The whole list. Each change stamps `lastSavedAt`.
struct MemoData {
    int version = 1;
    QList<MemoTaskData> tasks;
    qint64 lastSavedAt = MemoNow();

    void AddTask(const MemoTaskData& task);
    void RemoveTask(int index);
    void UpdateTaskCompletion(int index, bool isCompleted);
    void UpdateTaskContent(int index, const QString& content);
    void Clear();
    int GetTaskCount() const { return int(tasks.size()); }
    int GetCompletedTaskCount() const;
    QByteArray ToJson() const;

    /// How a stored text read: whole, damaged (what read is kept) or not a record at all.
    struct Read;
    static Read FromJson(const QByteArray& json);
};
BOOST_DESCRIBE_STRUCT(MemoData, (), (version, tasks, lastSavedAt))

struct MemoData::Read {
    MemoData data;
    bool damaged = false;
};

} // namespace Memo
