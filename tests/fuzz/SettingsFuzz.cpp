// Opens a settings database made from a valid one with bytes changed or cut short: never a
// crash, and a database that can't be read is set aside as it was, never written over.
#include "FuzzSupport.h"
#include "platform/Files.h"
#include "platform/Settings.h"

namespace {

QTemporaryDir* work = nullptr;
QByteArray pattern; // a valid database holding a value of each type

QString DbPath() {
    return work->filePath(QStringLiteral("settings.db"));
}

// The input changes the pattern: three bytes a change (offset high, offset low, value); one
// byte left over cuts the file to that many 256ths of its length.
QByteArray Mutate(const uint8_t* data, size_t size) {
    QByteArray image = pattern;
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const size_t offset = ((size_t(data[i]) << 8) | data[i + 1]) % size_t(image.size());
        image[qsizetype(offset)] = char(data[i + 2]);
    }
    if (i < size)
        image.truncate(qsizetype(size_t(image.size()) * data[i] / 256));
    return image;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    work = new QTemporaryDir;
    {
        Platform::Settings s(DbPath());
        s.SetString(QStringLiteral("Velmora_DeepSeekModel"), QStringLiteral("对话模型"));
        s.SetInt(QStringLiteral("HasSentMessage"), 1);
        s.SetFloat(QStringLiteral("ChatScrollPosition"), 0.25f);
        s.SetString(QStringLiteral("UserMemoryProfile"), QString(600, QLatin1Char('m')));
    }
    pattern = Fuzz::ReadAll(DbPath());
    Fuzz::Check(pattern.size() > 0, "pattern database made");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Clear(work->path());
    const QByteArray image = Mutate(data, size);
    Fuzz::Check(Platform::Files::WriteAtomic(DbPath(), image), "image written");
    {
        Platform::Settings s(DbPath());
        for (const QString& key : s.AllKeys()) {
            (void)s.GetString(key);
            (void)s.GetInt(key);
            (void)s.GetFloat(key);
        }
        s.SetInt(QStringLiteral("after"), 7);
        s.Save();
    }
    QStringList aside = Fuzz::Aside(work->path(), QStringLiteral("settings.db"));
    // The database's log and shared-memory files go aside with it, under its copy's name.
    aside.removeIf([](const QString& n) {
        return n.endsWith(QLatin1String("-wal")) || n.endsWith(QLatin1String("-shm"));
    });
    Fuzz::Check(aside.size() <= 1, "at most one copy set aside");
    if (!aside.isEmpty())
        Fuzz::Check(Fuzz::ReadAll(work->filePath(aside[0])) == image, "the copy set aside is exact");
    return 0;
}
