#pragma once
#include "memo/MemoRecords.h"
#include <QString>

namespace Platform {
class Settings;
}

namespace Memo {

/// The memo list's one record in the stored settings (product name + "_MemoData"). A stored
/// text that does not read whole is copied aside (key + ".unreadable-<time>") when it is
/// loaded, before anything can be saved over it; the rows that did read are kept.
class MemoStore {
public:
    static const QString KEY;

    explicit MemoStore(Platform::Settings& settings)
        : settings(settings) {}

    /// The stored list; an empty one when nothing (or an empty text) is stored.
    MemoData Load();
    /// Writes the list and saves the store; false when it could not be written as JSON.
    bool Save(const MemoData& data);
    /// The key of the last copy set aside in this run, or "".
    QString SetAsideKey() const { return setAsideKey; }

private:
    Platform::Settings& settings;
    QString setAsideKey, setAsideText;
};

} // namespace Memo
