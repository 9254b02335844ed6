/*
 * Keeps the diary as one JSON text in the settings and guards a text it could not read whole. Load
 * remembers such a text in `unreadable`, and the next Save that has pages copies it to a key of
 * its own before writing the new diary, so both calls must go through the same object.
 */
#include "diary/DiaryStore.h"
#include "host/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "service/ServiceKeys.h"

const QString DiaryStore::KEY = DeepSeek::ServiceKeys::PRODUCT_NAME + QStringLiteral("_DiaryPages");

QList<DiaryPage> DiaryStore::Load() {
    // Forgets what an earlier Load found, so a later Save sets aside just the text read last.
    unreadable.clear();
    if (!settings.HasKey(KEY)) {
        qCInfo(lcStore) << "未找到保存的日记数据，将创建新的日记";
        return {};
    }
    const QString json = settings.GetString(KEY);
    qCInfo(lcStore).noquote() << QStringLiteral("加载的日记数据长度: %1").arg(json.size());
    if (json.isEmpty()) {
        qCWarning(lcStore) << "加载的JSON数据为空";
        return {};
    }
    DiaryPageList list;
    QString error;
    const auto outcome = Platform::Json::ReadRecord(json.toUtf8(), list, &error);
    if (outcome != Platform::Json::Outcome::Whole) {
        qCCritical(lcStore).noquote() << QStringLiteral("加载日记失败: ") + error;
        unreadable = json; // kept aside before anything is written over it
        // Text that is not JSON yields no pages; any other incomplete outcome goes on with the
        // pages the reader put in `list`.
        if (outcome == Platform::Json::Outcome::NotJson)
            return {};
    }
    qCInfo(lcStore).noquote() << QStringLiteral("成功加载日记数据，共%1页").arg(list.pages.size());
    for (const DiaryPage& page : list.pages)
        qCInfo(lcStore).noquote() << QStringLiteral("已加载日记页 - 日期: %1, 内容长度: %2, 已保存: %3")
                                         .arg(page.date)
                                         .arg(page.content.size())
                                         .arg(page.isSaved);
    return list.pages;
}

bool DiaryStore::Save(const QList<DiaryPage>& pages) {
    // Returning here leaves the stored text, and any unreadable one still waiting, as they are.
    if (pages.isEmpty()) {
        qCWarning(lcStore) << "没有日记数据需要保存";
        return false;
    }
    if (!unreadable.isEmpty()) {
        const auto now =
            Host::Engine::Current() ? Host::Engine::Current()->Clock().Now() : QDateTime::currentDateTime();
        setAsideKey = Platform::Files::SetAsideName(KEY, now);
        settings.SetString(setAsideKey, unreadable);
        qCWarning(lcStore).noquote() << QStringLiteral("无法读取的日记数据已另存为: ") + setAsideKey;
        // Cleared once copied, so the following saves don't set the same text aside again.
        unreadable.clear();
    }
    settings.SetString(KEY, QString::fromUtf8(Platform::Json::ToJson(DiaryPageList{pages}, true)));
    settings.Save();
    qCInfo(lcStore).noquote() << QStringLiteral("成功保存日记数据，共%1页").arg(pages.size());
    return true;
}
