#pragma once
#include <QList>
#include <QString>
#include <QStringList>

/// The records of the flat memory book that `MemoryBookPanel` stores under
/// "MemoryBookPanel_Data": entries with a date key, one page per distinct date.
namespace MemoryBookPanelRecords {

/// One stored entry (also a page's copy of one).
struct MemoryEntryData {
    QString id;        ///< a GUID, lowercase with hyphens
    QString content;   ///< the text
    QString date;      ///< the page: normally "yyyy-MM-dd", but any text
    QString timestamp; ///< "yyyy-MM-dd HH:mm:ss" of creation or of the last page edit
    bool isAISummary = false;
    bool isImportant = false;
    QStringList tags;
};

/// The stored root. `version` and `lastSavedTime` are written, never read back.
struct MemoryBookData {
    QString version = QStringLiteral("1.0");
    QString lastSavedTime;
    QList<MemoryEntryData> entries; ///< in the order added
};

/// One page as built: its number from 1 (as text), its date, copies of the date's entries.
struct MemoryPageData {
    QString pageNumber;
    QString pageTitle;
    QList<MemoryEntryData> entries;
};

} // namespace MemoryBookPanelRecords
