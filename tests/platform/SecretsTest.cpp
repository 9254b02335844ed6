/*
 * Checks that secrets survive a restart, stay unreadable on disk and are not lost when files are
 * damaged or a file operation fails. The sealed store keeps two files in its folder, a key and the
 * sealed data, and the tests damage or block either one and then compare bytes. Fresh store
 * objects on the same folder stand for restarts. The last tests cover the system keychain and the
 * function that chooses between the two stores, under a random service name.
 */
#include "platform/Crypto.h"
#include "platform/FaultPlan.h"
#include "platform/Files.h"
#include "platform/KeychainSecrets.h"
#include "platform/MakeSecrets.h"
#include "platform/SealedFileSecrets.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using Platform::SealedFileSecrets;

namespace {

// The suffix after the marker is left open, so callers count the copies and take the name from the
// listing.
QStringList AsideCopies(const QTemporaryDir& dir, const QString& name) {
    return QDir(dir.path()).entryList({name + QStringLiteral(".unreadable-*")}, QDir::Files);
}

TEST(SealedFileSecrets, SecretsSurviveARestartAndNeverAppearInTheClear) {
    QTemporaryDir dir;
    {
        // The block ends this store before the next one opens, so what is read later has to come
        // from disk.
        SealedFileSecrets secrets(dir.path());
        EXPECT_FALSE(secrets.IsSet(QStringLiteral("api")));
        ASSERT_TRUE(secrets.Put(QStringLiteral("api"), QStringLiteral("sk-live-密钥")));
        ASSERT_TRUE(secrets.Put(QStringLiteral("memory"), QStringLiteral("m-key")));
        ASSERT_TRUE(secrets.Delete(QStringLiteral("memory")));
        // Deleting a name that was never set counts as success, so callers need not check first.
        EXPECT_TRUE(secrets.Delete(QStringLiteral("never-set")));
    }
    SealedFileSecrets reopened(dir.path());
    EXPECT_EQ(reopened.Get(QStringLiteral("api")), QStringLiteral("sk-live-密钥"));
    EXPECT_FALSE(reopened.IsSet(QStringLiteral("memory")));

    const QString keyPath = dir.filePath(QStringLiteral("secrets.key"));
    EXPECT_EQ(Platform::Files::Read(keyPath)->size(), 32);
    // Masks out the owner's read and write bits; whatever remains is access the key must not
    // grant. Mode 0600 leaves nothing, while 0640 would leave the group's read bit and fail.
    EXPECT_EQ(QFileInfo(keyPath).permissions() &
                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
              QFile::Permissions());
    const QByteArray sealed = *Platform::Files::Read(dir.filePath(QStringLiteral("secrets.sealed")));
    EXPECT_FALSE(sealed.contains("sk-live")) << "sealed, not stored in the clear";
    // Names are sealed along with their values, so the file does not tell which secrets exist.
    EXPECT_FALSE(sealed.contains("api"));
}

// A sealed file that can't be opened is copied aside before anything is written over it:
// garbled bytes, or a key file that was lost or damaged.
TEST(SealedFileSecrets, UnreadableSealedFileIsSetAsideNeverOverwritten) {
    struct Row {
        const char* name;
        std::function<void(const QTemporaryDir&)> damage;
    };
    // Each row breaks a different half of the pair. With the key lost or cut to five bytes the
    // sealed data is intact but can't be opened, and it must be kept in case the right key turns
    // up.
    const Row rows[] = {
        {"garbled file",
         [](const QTemporaryDir& d) {
             Platform::Files::WriteAtomic(d.filePath(QStringLiteral("secrets.sealed")), "garbage bytes here");
         }},
        {"key lost",
         [](const QTemporaryDir& d) { QFile::remove(d.filePath(QStringLiteral("secrets.key"))); }},
        {"key truncated",
         [](const QTemporaryDir& d) {
             Platform::Files::WriteAtomic(d.filePath(QStringLiteral("secrets.key")), "short");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(SealedFileSecrets(dir.path()).Put(QStringLiteral("api"), QStringLiteral("old")));
        row.damage(dir);
        // Read after the damage, so in the first row the copy is compared with the garbled bytes
        // and not with the data sealed before.
        const QByteArray before = *Platform::Files::Read(dir.filePath(QStringLiteral("secrets.sealed")));

        SealedFileSecrets secrets(dir.path());
        // The old value can't be recovered, so the store reports the name as unset instead of
        // failing. The copy must already exist at this point, before the first write.
        EXPECT_FALSE(secrets.IsSet(QStringLiteral("api")));
        const QStringList aside = AsideCopies(dir, QStringLiteral("secrets.sealed"));
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(*Platform::Files::Read(dir.filePath(aside[0])), before);

        ASSERT_TRUE(secrets.Put(QStringLiteral("api"), QStringLiteral("new")));
        EXPECT_EQ(SealedFileSecrets(dir.path()).Get(QStringLiteral("api")), QStringLiteral("new"));
        // Checked again after the write, since saving the new secret must leave the copy alone.
        EXPECT_EQ(*Platform::Files::Read(dir.filePath(aside[0])), before);
    }
}

TEST(SealedFileSecrets, NothingIsWrittenOverAFileThatCantBeReadOrSetAside) {
    using Platform::FileOp;
    struct Row {
        const char* name;
        // False means the files are good and only the access fails. Treating that like damage
        // would replace a usable key or drop secrets that can be read again later.
        bool damaged; // the sealed file holds bad content
        std::function<void(Platform::FaultPlan&)> fault;
    } rows[] = {
        {"the sealed file can't be read", false,
         [](auto& p) { p.Fail(FileOp::Read, 1, EIO, 1, QStringLiteral("secrets.sealed")); }},
        {"the key file can't be read", false,
         [](auto& p) { p.Fail(FileOp::Open, 1, EIO, 1, QStringLiteral("secrets.key")); }},
        {"the damaged sealed file can't be set aside", true,
         [](auto& p) { p.Fail(FileOp::Open, 1, ENOSPC, 0, QStringLiteral(".unreadable-")); }},
    };
    for (const auto& row : rows) {
        QTemporaryDir dir;
        { SealedFileSecrets(dir.path()).Put(QStringLiteral("api"), QStringLiteral("sk-kept")); }
        const QString sealedPath = dir.filePath(QStringLiteral("secrets.sealed"));
        if (row.damaged) {
            ASSERT_TRUE(Platform::Files::WriteAtomic(sealedPath, "opaque"));
        }
        // Both snapshots are taken before the faults begin, and after any damage, so they hold
        // what must still be there at the end.
        const QByteArray sealed = *Platform::Files::Read(sealedPath);
        const QByteArray key = *Platform::Files::Read(dir.filePath(QStringLiteral("secrets.key")));
        {
            // The plan is made before the store, so the faults also cover the files it opens while
            // being constructed. The block destroys both before the files are read back.
            Platform::FaultPlan plan;
            row.fault(plan);
            SealedFileSecrets secrets(dir.path());
            // Put must report the failure; a success here would mean the old contents had been
            // replaced or the new secret silently dropped.
            EXPECT_FALSE(secrets.Put(QStringLiteral("api"), QStringLiteral("x"))) << row.name;
        }
        EXPECT_EQ(*Platform::Files::Read(sealedPath), sealed) << row.name;
        EXPECT_EQ(*Platform::Files::Read(dir.filePath(QStringLiteral("secrets.key"))), key) << row.name;
        // The two files are the key and the sealed data. A third would be a copy set aside or a
        // leftover from an unfinished write.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << row.name << ": nothing set aside";
    }
}

// Runs under the session bus and secret service that the test script starts.
TEST(KeychainSecrets, StoresReadsAndDeletesInTheSystemKeychain) {
    // The random part keeps this run apart from real entries and from other runs on the same
    // keychain.
    Platform::KeychainSecrets keychain(QStringLiteral("Velmora-test-") + Platform::Crypto::NewGuid());
    // A machine without a secret service skips the test, as a missing service says nothing about
    // the code.
    if (!keychain.Probe())
        GTEST_SKIP() << "no secret service answers";
    const QString name = QStringLiteral("api");
    EXPECT_FALSE(keychain.IsSet(name));
    ASSERT_TRUE(keychain.Put(name, QStringLiteral("sk-测试")));
    EXPECT_EQ(keychain.Get(name), QStringLiteral("sk-测试"));
    EXPECT_TRUE(keychain.Delete(name));
    EXPECT_FALSE(keychain.Get(name));
    EXPECT_TRUE(keychain.Delete(name)) << "deleting what is absent succeeds";
}

TEST(MakeSecrets, AGivenDataFolderSealsSecretsInIt) {
    QTemporaryDir dir;
    // Shared by both halves of the test, so a keychain object made with it can tell whether the
    // secret landed there.
    const QString service = QStringLiteral("Velmora-test-") + Platform::Crypto::NewGuid();
    auto secrets = Platform::MakeSecrets(dir.path(), true, service);
    ASSERT_TRUE(secrets->Put(QStringLiteral("api"), QStringLiteral("k")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("secrets.sealed"))));
    // An explicit folder wins even where a keychain answers, so nothing may appear under the
    // service name.
    EXPECT_FALSE(Platform::KeychainSecrets(service).IsSet(QStringLiteral("api")));

    // Without a given folder the keychain is taken when it answers, the sealed file otherwise.
    QTemporaryDir other;
    auto chosen = Platform::MakeSecrets(other.path(), false, service);
    ASSERT_TRUE(chosen->Put(QStringLiteral("api"), QStringLiteral("k")));
    const bool keychain = Platform::KeychainSecrets(service).IsSet(QStringLiteral("api"));
    // Exactly one of the two must hold the secret: neither would mean it was lost, both that it
    // was stored twice. This works with or without a keychain on the machine.
    EXPECT_NE(keychain, QFile::exists(other.filePath(QStringLiteral("secrets.sealed"))));
    // The temporary folder removes itself, but a keychain entry would outlast the test.
    chosen->Delete(QStringLiteral("api"));
}

} // namespace
