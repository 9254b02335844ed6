/*
 * Keeps the memo list as one JSON text under a single settings key. Loading parses that text and,
 * when it is damaged, first writes the raw text under a second key. Saving replaces the whole text
 * at once, so the caller passes the complete list each time.
 */
#include "memo/MemoStore.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "service/ServiceKeys.h"
#include <QDateTime>

namespace Memo {

const QString MemoStore::KEY = DeepSeek::ServiceKeys::PRODUCT_NAME + QStringLiteral("_MemoData");

MemoData MemoStore::Load() {
    const QString json = settings.GetString(KEY);
    if (json.isEmpty()) {
        qCInfo(lcStore) << "没有找到保存的备忘录数据";
        return {};
    }
    qCInfo(lcStore).noquote() << QStringLiteral("加载的 JSON 数据: ") + json;
    MemoData::Read read = MemoData::FromJson(json.toUtf8());
    // The copied text is remembered in this object only, so a new store object that loads the same
    // damaged text copies it again.
    if (read.damaged && json != setAsideText) { // the same damaged text is kept once
        setAsideKey = Platform::Files::SetAsideName(KEY, QDateTime::fromSecsSinceEpoch(MemoNow()));
        setAsideText = json;
        settings.SetString(setAsideKey, json);
        settings.Save();
        qCWarning(lcStore).noquote() << QStringLiteral("无法读取的备忘录数据已另存为: ") + setAsideKey;
    }
    if (read.data.tasks.isEmpty()) {
        qCInfo(lcStore) << "保存的备忘录数据为空或解析失败";
        return {};
    }
    qCInfo(lcStore).noquote() << QStringLiteral("加载备忘录数据，共 %1 个任务").arg(read.data.tasks.size());
    return read.data;
}

bool MemoStore::Save(const MemoData& data) {
    const QByteArray json = data.ToJson();
    // Returning before `SetString` leaves the previously stored list as it was.
    if (json.isEmpty()) {
        qCCritical(lcStore) << "SaveMemoData: JSON 序列化失败，生成空字符串！";
        return false;
    }
    settings.SetString(KEY, QString::fromUtf8(json));
    settings.Save();
    qCInfo(lcStore).noquote() << QStringLiteral("备忘录已保存，共 %1 个任务").arg(data.tasks.size());
    qCInfo(lcStore).noquote() << QStringLiteral("保存的 JSON 数据: ") + QString::fromUtf8(json);
    return true;
}

} // namespace Memo
