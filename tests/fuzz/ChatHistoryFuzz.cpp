// Reads any pair of bytes as the chat history's snapshot and journal: never a crash; a damaged
// file is set aside as it was; and once the first start has written what it kept, the next
// start reads the same records and sets nothing more aside.
#include "FuzzSupport.h"
#include "chat/ChatHistoryFile.h"
#include "platform/Crypto.h"

namespace {

constexpr int CAP = 100000; // above anything an input can hold, so the cap drops nothing

QTemporaryDir& Work() {
    static QTemporaryDir dir;
    return dir;
}

QString SnapshotPath() {
    return Work().filePath(QStringLiteral("chat_history.json"));
}

QString JournalPath() {
    return SnapshotPath() + QStringLiteral(".journal");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    Fuzz::Check(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size(), "input written");
}

bool Same(const DeepSeek::ChatMessageData& a, const DeepSeek::ChatMessageData& b) {
    return a.message == b.message && a.isUser == b.isUser && a.role == b.role &&
           a.bubbleType == b.bubbleType && a.sourceSystem == b.sourceSystem;
}

QStringList AllAside() {
    return Fuzz::Aside(Work().path(), QStringLiteral("chat_history.json")) +
           Fuzz::Aside(Work().path(), QStringLiteral("chat_history.json.journal"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

// The first byte's low bit gives the journal the header of the snapshot it continues (an
// input can't guess a checksum), its second bit leaves the snapshot out; the second byte
// splits the rest into the snapshot (before) and the journal (after). An empty journal
// without a header is left out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    Fuzz::Clear(Work().path());
    const QByteArray rest = Fuzz::Bytes(data + 2, size - 2);
    const qsizetype split = rest.size() * data[1] / 255;
    const QByteArray snapshot = rest.left(split);
    QByteArray journal = rest.mid(split);
    if (data[0] & 1)
        journal.prepend("{\"snapshot\":\"" + QByteArray::number(Platform::Crypto::Crc32(snapshot), 16) +
                        "\"}\n");
    const bool withSnapshot = !(data[0] & 2);
    if (withSnapshot)
        Write(SnapshotPath(), snapshot);
    if (!journal.isEmpty())
        Write(JournalPath(), journal);

    QList<DeepSeek::ChatMessageData> first;
    {
        DeepSeek::ChatHistoryFile file(SnapshotPath(), CAP, nullptr);
        const auto loaded = file.Load();
        Fuzz::Check(loaded.error.isEmpty(), "no read error on a plain file");
        first = loaded.messages;
        Fuzz::Check(file.Flush(), "what was kept is written");
    }
    const QStringList aside = AllAside();
    for (const QString& name : aside) {
        const QByteArray copy = Fuzz::ReadAll(Work().filePath(name));
        Fuzz::Check(copy == (name.contains(QLatin1String(".journal")) ? journal : snapshot),
                    "a copy set aside is exact");
    }

    DeepSeek::ChatHistoryFile again(SnapshotPath(), CAP, nullptr);
    const auto second = again.Load();
    Fuzz::Check(second.error.isEmpty(), "the written files read");
    Fuzz::Check(AllAside() == aside, "what the first start wrote is not damaged");
    Fuzz::Check(second.messages.size() == first.size(), "every kept record reads back");
    for (qsizetype i = 0; i < first.size(); ++i)
        Fuzz::Check(Same(first[i], second.messages[i]), "a record reads back the same");
    return 0;
}
