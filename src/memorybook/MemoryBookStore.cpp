/*
 * Keeps the flat memory book as one text value in the settings. Load fetches the text, passes it
 * to the text reader and, when the reader couldn't take in everything, stores the raw text under a
 * second key before it returns the entries that were read. Save replaces the whole text under the
 * main key, so stored entries survive a save only if they were loaded into the book first.
 */
#include "memorybook/MemoryBookStore.h"
#include "memorybook/MemoryBookText.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Text.h"

using MemoryBookPanelRecords::MemoryBookData;

MemoryBookData MemoryBookStore::Load(const QDateTime& now) {
    qCInfo(lcStore).noquote() << QStringLiteral("[MemoryBookPanel] LoadData 开始执行");
    qCInfo(lcStore).noquote() << QStringLiteral("[MemoryBookPanel] 查找保存键: ") + KEY;
    if (!settings.HasKey(KEY)) {
        qCInfo(lcStore).noquote() << QStringLiteral("[MemoryBookPanel] 未找到保存的数据");
        qCInfo(lcStore).noquote() << QStringLiteral("[MemoryBookPanel] 已初始化空数据");
        return {};
    }
    const QString text = settings.GetString(KEY);
    qCInfo(lcStore).noquote() << QStringLiteral("[MemoryBookPanel] 加载到JSON，长度: %1").arg(text.size());
    qCInfo(lcStore).noquote() << QStringLiteral("[MemoryBookPanel] JSON内容: ") +
                                     (text.size() > 200
                                          ? Platform::Text::Cut(text, 200) + QLatin1String("...")
                                          : text);
    // A key that holds an empty text counts as an empty book; nothing is set aside for it.
    if (text.isEmpty()) {
        qCInfo(lcStore).noquote() << QStringLiteral("[MemoryBookPanel] 已初始化空数据");
        return {};
    }
    MemoryBookText::ReadResult read = MemoryBookText::Read(text);
    for (const QString& p : read.problems)
        qCWarning(lcStore).noquote() << QStringLiteral("[MemoryBookPanel] 解析entry错误: ") + p;
    // The copy has to be made here, because the next Save writes only the entries that were read;
    // whatever was skipped then exists in the copy alone.
    if (!read.whole) {
        QString aside = Platform::Files::SetAsideName(KEY, now);
        // A name already in use gets a number from 2 up: if X and X-2 are taken, the loop stops at
        // X-3, so an earlier copy is not overwritten.
        for (int n = 2; settings.HasKey(aside); ++n)
            aside = Platform::Files::SetAsideName(KEY, now) + QStringLiteral("-%1").arg(n);
        settings.SetString(aside, text);
        settings.Save();
        qCWarning(lcStore).noquote() << QStringLiteral("[MemoryBookPanel] 无法完整读取的记忆簿已另存为: ") +
                                            aside;
    }
    qCInfo(lcStore).noquote()
        << QStringLiteral("[MemoryBookPanel] 解析完成，条目数: %1").arg(read.book.entries.size());
    for (const auto& e : read.book.entries)
        qCInfo(lcStore).noquote() << QStringLiteral(
                                         "[MemoryBookPanel] 加载条目: 日期=%1, 内容长度=%2, AI总结=%3")
                                         .arg(e.date)
                                         .arg(e.content.size())
                                         .arg(e.isAISummary ? QStringLiteral("True")
                                                            : QStringLiteral("False"));
    return read.book;
}

// The length returned is that of the text handed over, in UTF-16 units. StoredLength asks the
// settings again, so the two can be compared.
qsizetype MemoryBookStore::Save(const MemoryBookData& book) {
    const QString text = MemoryBookText::Write(book);
    settings.SetString(KEY, text);
    settings.Save();
    return text.size();
}

qsizetype MemoryBookStore::StoredLength() const {
    return settings.GetString(KEY).size();
}
