#pragma once
#include "memorybook/MemoryBookPanelRecords.h"

namespace Platform {
class Settings;
}

/// Where the flat memory book lives: its text under "MemoryBookPanel_Data" in the stored
/// settings. A stored text that can't be read whole is copied aside under
/// "MemoryBookPanel_Data.unreadable-<time>" when it is loaded, before anything can be
/// stored over it; the entries that could be read still load.
class MemoryBookStore {
public:
    static inline const QString KEY = QStringLiteral("MemoryBookPanel_Data");

    explicit MemoryBookStore(Platform::Settings& settings)
        : settings(settings) {}

    /// The stored book, or a new empty one. `now` names a copy set aside.
    MemoryBookPanelRecords::MemoryBookData Load(const QDateTime& now);
    /// Writes the whole book and hands it to the settings writer; returns the text's length.
    qsizetype Save(const MemoryBookPanelRecords::MemoryBookData& book);
    /// The length of the stored text, as read back after a save.
    qsizetype StoredLength() const;

private:
    Platform::Settings& settings;
};
