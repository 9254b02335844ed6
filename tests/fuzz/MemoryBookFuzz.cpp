// Reads any text as either memory book's stored record: never a crash; what the first book's
// tolerant reader takes writes back to text that reads whole to the same entries, and what
// the notebook's reader keeps writes back to a record that reads whole.
#include "FuzzSupport.h"
#include "memorybook/MemoryBookText.h"
#include "notebook/NotebookRecords.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const MemoryBookText::ReadResult first = MemoryBookText::Read(QString::fromUtf8(bytes));
    const QString text = MemoryBookText::Write(first.book);
    const MemoryBookText::ReadResult second = MemoryBookText::Read(text);
    Fuzz::Check(second.whole, "written book reads whole");
    Fuzz::Check(second.book.entries.size() == first.book.entries.size(), "every entry reads back");
    for (qsizetype i = 0; i < first.book.entries.size(); ++i) {
        const auto &a = first.book.entries[i], &b = second.book.entries[i];
        Fuzz::Check(a.id == b.id && a.content == b.content && a.date == b.date &&
                        a.timestamp == b.timestamp && a.isAISummary == b.isAISummary &&
                        a.isImportant == b.isImportant && a.tags == b.tags,
                    "an entry reads back the same");
    }
    Fuzz::Check(MemoryBookText::Write(second.book) == text, "round trip is stable");

    const NewMemorySystem::StoredCollection stored = NewMemorySystem::ReadStoredCollection(bytes);
    if (stored.collection) {
        const NewMemorySystem::StoredCollection again =
            NewMemorySystem::ReadStoredCollection(stored.collection->ToJson());
        Fuzz::Check(again.whole, "written collection reads whole");
        Fuzz::Check(again.collection->entries.size() == stored.collection->entries.size(),
                    "entries read back");
    }
    return 0;
}
