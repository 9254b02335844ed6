/*
 * Starts the encrypted memory system on a throwaway settings directory, ends that run, and starts
 * another to see what it can read back. Two runs share just the directory and the secrets object
 * handed to them, so a test picks its case by reusing the secrets, replacing them or spoiling
 * them. The stored text is read straight from the settings, which shows whether it was sealed or
 * left as plain JSON.
 */
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "memory/SecureMemorySystem.h"
#include "platform/Crypto.h"
#include "platform/MemorySecrets.h"
#include "support/TestEngine.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

/// One run of the app with the encrypted engine placed in its scene.
struct AppRun {
    // Declared before the scene, so it outlives the scene when a run ends.
    TestSupport::TestEngine engine;
    Host::SceneObject scene;
    SecureMemorySystem* memory;

    AppRun(const QString& dir, std::shared_ptr<Platform::Secrets> secrets)
        : engine(QDateTime(QDate(2026, 2, 14), QTime(9, 0)), dir, true) {
        // The secrets go in before the memory system is made and the scene adopted, so a key
        // lookup at either step finds this store.
        engine->SetService<Platform::Secrets>(std::move(secrets));
        memory = new SecureMemorySystem(new Host::SceneObject(&scene));
        engine->Adopt(&scene);
    }
    QString Stored() { return engine->Settings().GetString(MemorySystem::MEMORY_SAVE_KEY); }
    bool HasSetAside() {
        return !engine->Settings()
                    .AllKeys()
                    .filter(QStringLiteral("UserMemoryProfile.unreadable-"))
                    .isEmpty();
    }
};

TEST(SecureStore, RoundTripKeepsTheWholeRecordSealed) {
    QTemporaryDir dir;
    auto secrets = std::make_shared<Platform::MemorySecrets>();
    QString first;
    {
        AppRun run(dir.path(), secrets);
        ASSERT_TRUE(run.memory->IsSealing());
        run.memory->ProcessChatMessage(QStringLiteral("我喜欢在周末去海边散步"), true);
        run.memory->ProcessChatMessage(QStringLiteral("我的邮箱是秘密的内容哦"), true);
        first = run.Stored();
        EXPECT_TRUE(first.startsWith(SecureMemorySystem::VERSION_MARKER));
        EXPECT_FALSE(first.contains(QStringLiteral("海边")));
        const auto packed = Platform::Crypto::Base64Decode(QStringView(first).mid(5));
        ASSERT_TRUE(packed);
        // 1f 8b opens a gzip stream: under the Base64 text the outermost layer is gzip.
        EXPECT_EQ(packed->left(2), QByteArray("\x1f\x8b"));
        run.memory->ProcessChatMessage(QStringLiteral("好"), true);
        run.memory->ClearAllMemory();
        run.memory->ProcessChatMessage(QStringLiteral("我喜欢在周末去海边散步"), true);
        run.memory->ProcessChatMessage(QStringLiteral("我的邮箱是秘密的内容哦"), true);
        EXPECT_NE(run.Stored(), first) << "a new nonce for every save";
    }
    // The secrets object began empty, so the key found here was put there by the first run.
    ASSERT_TRUE(secrets->IsSet(SecureMemorySystem::KEY_SECRET));
    AppRun again(dir.path(), secrets);
    const SmartMemoryProfile* p = again.memory->userProfile();
    EXPECT_EQ(p->memoryVectors.size(), 2);
    EXPECT_TRUE(p->tags.contains(QStringLiteral("积极"))) << "tags are kept too";
    // Five messages were sent in the first run, but the clear came after the third, so 2 are
    // counted.
    EXPECT_EQ(p->totalInteractions, 2);
    EXPECT_FALSE(again.HasSetAside());
}

TEST(SecureStore, AWrongKeyIsRefusedAndTheTextSetAside) {
    QTemporaryDir dir;
    QString sealed;
    {
        AppRun run(dir.path(), std::make_shared<Platform::MemorySecrets>());
        run.memory->ProcessChatMessage(QStringLiteral("我喜欢在周末去海边散步"), true);
        sealed = run.Stored();
    }
    AppRun other(dir.path(), std::make_shared<Platform::MemorySecrets>()); // another install's key
    EXPECT_TRUE(other.memory->userProfile()->memoryVectors.isEmpty());
    EXPECT_TRUE(other.HasSetAside());
    const QString aside = other.engine->Settings().AllKeys().filter(QStringLiteral(".unreadable-")).first();
    // The old text is kept character for character, so a failed opening loses nothing.
    EXPECT_EQ(other.engine->Settings().GetString(aside), sealed);

    QString why;
    const QByteArray key(32, 'k');
    EXPECT_TRUE(SecureMemorySystem::Open(key, SecureMemorySystem::Seal(key, "{}"), &why));
    EXPECT_FALSE(SecureMemorySystem::Open(QByteArray(32, 'x'), SecureMemorySystem::Seal(key, "{}"), &why));
    // Text without the version marker is refused even with a good key, and so is a marker followed
    // by too little: AAAA decodes to three bytes.
    EXPECT_FALSE(SecureMemorySystem::Open(key, QStringLiteral("{\"userId\": \"x\"}"), &why));
    EXPECT_FALSE(
        SecureMemorySystem::Open(key, SecureMemorySystem::VERSION_MARKER + QStringLiteral("AAAA"), &why));
}

TEST(SecureStore, AnUnusableKeyLeavesThePlainStoreServing) {
    QTemporaryDir dir;
    auto broken = std::make_shared<Platform::MemorySecrets>();
    broken->Put(SecureMemorySystem::KEY_SECRET, QStringLiteral("c2hvcnQ=")); // 5 bytes
    AppRun run(dir.path(), broken);
    EXPECT_FALSE(run.memory->IsSealing());
    run.memory->ProcessChatMessage(QStringLiteral("我喜欢在周末去海边散步"), true);
    // An opening brace means plain JSON: the message is still saved, just not sealed.
    EXPECT_TRUE(run.Stored().startsWith(QStringLiteral("{")));
    EXPECT_EQ(broken->Get(SecureMemorySystem::KEY_SECRET), QStringLiteral("c2hvcnQ=")) << "never replaced";

    auto readOnly = std::make_shared<Platform::MemorySecrets>();
    // With writes failing, a new key could not be kept, and a record sealed with it would be
    // unreadable in the next run. Sealing therefore has to stay off.
    readOnly->failWrites = true;
    QTemporaryDir otherDir;
    AppRun none(otherDir.path(), readOnly);
    EXPECT_FALSE(none.memory->IsSealing());
}

} // namespace
