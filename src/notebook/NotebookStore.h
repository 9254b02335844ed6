#pragma once
#include "notebook/NotebookRecords.h"

namespace Platform {
class Settings;
}

namespace NewMemorySystem {

/// Where the second memory book lives: one pretty JSON record under product name +
/// "_NewMemoryBook_Data" in the stored settings. A record that can't be read is copied aside
/// under the key + ".unreadable-<time>" when it is loaded, so no later save loses it.
class NotebookStore {
public:
    NotebookStore(Platform::Settings& settings, const QString& key)
        : settings(settings)
        , key(key) {}

    /// Damaged: set aside, but the entries that read still load.
    enum class Found { Missing, Empty, Read, Damaged, Unreadable };
    struct Loaded {
        Found found = Found::Missing;
        MemoryCollection collection;
    };
    Loaded Load(const QDateTime& now);
    void Save(const MemoryCollection& collection);
    void Delete();
    QString Key() const { return key; }

private:
    Platform::Settings& settings;
    QString key;
};

} // namespace NewMemorySystem
