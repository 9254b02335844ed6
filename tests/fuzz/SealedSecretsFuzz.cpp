// Opens a sealed secrets file: raw bytes (first byte even) or bytes sealed under the right
// key (first byte odd), so that both the cipher's checks and the reader behind them are
// reached. Never a crash; a file that can't be read is set aside as it was, and a new
// secret put afterwards reads back in the next run.
#include "FuzzSupport.h"
#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/SealedFileSecrets.h"

namespace {
QTemporaryDir* work = nullptr;
const QByteArray KEY(32, '\x5a');
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    work = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    Fuzz::Clear(work->path());
    const QByteArray body = Fuzz::Bytes(data + 1, size - 1);
    const QByteArray file = (data[0] & 1) ? Platform::Crypto::AesGcmSeal(KEY, body) : body;
    Fuzz::Check(Platform::Files::WriteAtomic(work->filePath(QStringLiteral("secrets.key")), KEY),
                "key written");
    Fuzz::Check(Platform::Files::WriteAtomic(work->filePath(QStringLiteral("secrets.sealed")), file),
                "file written");
    bool put = false;
    {
        Platform::SealedFileSecrets secrets(work->path());
        (void)secrets.Get(QStringLiteral("Velmora_DeepSeekAPIKey"));
        put = secrets.Put(QStringLiteral("fuzz"), QStringLiteral("值"));
    }
    const QStringList aside = Fuzz::Aside(work->path(), QStringLiteral("secrets.sealed"));
    if (!aside.isEmpty())
        Fuzz::Check(Fuzz::ReadAll(work->filePath(aside[0])) == file, "the copy set aside is exact");
    Fuzz::Check(put, "a secret can be put after any file");
    Platform::SealedFileSecrets reopened(work->path());
    Fuzz::Check(reopened.Get(QStringLiteral("fuzz")) == QStringLiteral("值"), "the secret put reads back");
    return 0;
}
