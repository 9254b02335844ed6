/*
 * Moves the collection between memory and a single settings key. Load reports how the read went
 * along with what it got, and copies a record it can't fully read to another key before returning;
 * Save and Delete then act on the main key alone.
 */
#include "notebook/NotebookStore.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace NewMemorySystem {

NotebookStore::Loaded NotebookStore::Load(const QDateTime& now) {
    if (!settings.HasKey(key))
        return {};
    const QString text = settings.GetString(key);
    if (text.isEmpty())
        return {Found::Empty, {}};
    const StoredCollection read = ReadStoredCollection(text.toUtf8());
    if (read.whole)
        return {Found::Read, *read.collection};
    // The first name is tried bare, then with "-2", "-3" and so on until one is free, so a copy
    // set aside earlier is not overwritten. The original stays under its own key.
    QString aside = Platform::Files::SetAsideName(key, now);
    for (int n = 2; settings.HasKey(aside); ++n)
        aside = Platform::Files::SetAsideName(key, now) + QStringLiteral("-%1").arg(n);
    settings.SetString(aside, text);
    settings.Save();
    qCWarning(lcStore).noquote() << QStringLiteral("[NewMemoryBook] 无法读取的记忆簿已另存为: ") + aside;
    if (read.collection)
        return {Found::Damaged, *read.collection}; // what read still loads
    return {Found::Unreadable, {}};
}

void NotebookStore::Save(const MemoryCollection& collection) {
    settings.SetUtf8(key, collection.ToJson());
    settings.Save();
}

void NotebookStore::Delete() {
    settings.DeleteKey(key);
    settings.Save();
}

} // namespace NewMemorySystem
