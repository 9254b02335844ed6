#pragma once
#include "diary/DiaryRecords.h"
#include <QString>

namespace Platform {
class Settings;
}

/// The diary's one record in the stored settings (product name + "_DiaryPages"). A stored
/// text that does not read whole is copied aside (key + ".unreadable-<time>") before the next
/// save writes over it; an empty diary is never written.
class DiaryStore {
public:
    static const QString KEY;

    explicit DiaryStore(Platform::Settings& settings)
        : settings(settings) {}

    /// The stored pages, oldest first; none when nothing readable is stored.
    QList<DiaryPage> Load();
    /// Writes the pages and saves the store; false for an empty diary.
    bool Save(const QList<DiaryPage>& pages);
    QString SetAsideKey() const { return setAsideKey; }

private:
    Platform::Settings& settings;
    QString unreadable; // a damaged text still to be set aside
    QString setAsideKey;
};
