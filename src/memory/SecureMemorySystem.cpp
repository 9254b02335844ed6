/*
 * Keeps the profile as an encrypted text in the settings. The first load asks the secret store for
 * the key, and the outcome steers later loads and saves: with a key they seal and open the record
 * here, without one they go to the base class. Saving never fetches the key itself, so a load has
 * to come first for a save to be encrypted.
 */
#include "memory/SecureMemorySystem.h"
#include "host/Engine.h"
#include "memory/ProfileStore.h"
#include "platform/Crypto.h"
#include "platform/Log.h"
#include "platform/Secrets.h"

namespace DeepSeek {

SecureMemorySystem::SecureMemorySystem(QObject* parent)
    : MemorySystem(parent) {}

// Returns the stored key, or creates and stores one if there is none. An empty result means the
// caller falls back to plain storage.
std::optional<QByteArray> SecureMemorySystem::TakeKey() {
    Platform::Secrets* secrets = Host()->Service<Platform::Secrets>();
    if (!secrets) {
        qCCritical(lcStore).noquote() << QStringLiteral("记忆加密密钥不可用：没有密钥存储，改用普通存储");
        return std::nullopt;
    }
    if (const std::optional<QString> stored = secrets->Get(KEY_SECRET)) {
        const std::optional<QByteArray> bytes = Platform::Crypto::Base64Decode(*stored);
        if (!bytes || bytes->size() != 32) {
            // Kept as it is: a key that can't be used is never replaced, or its records would be lost.
            qCCritical(lcStore).noquote() << QStringLiteral("记忆加密密钥无法使用，改用普通存储");
            return std::nullopt;
        }
        return bytes;
    }
    const QByteArray made = Platform::Crypto::RandomBytes(32);
    // The new key is handed out only after it has been stored, since records sealed with a lost
    // key could not be opened again.
    if (made.size() != 32 || !secrets->Put(KEY_SECRET, Platform::Crypto::Base64Encode(made))) {
        qCCritical(lcStore).noquote() << QStringLiteral("记忆加密密钥无法保存，改用普通存储");
        return std::nullopt;
    }
    return made;
}

QString SecureMemorySystem::Seal(const QByteArray& key32, const QByteArray& json) {
    const QByteArray sealed = Platform::Crypto::AesGcmSeal(key32, json);
    // An empty string signals failure to SaveMemoryProfile.
    if (sealed.isEmpty())
        return {};
    // The layers are encryption, Base64, Gzip and Base64 again, behind the marker. Open undoes
    // them in reverse, so changing the order here makes existing records unreadable.
    const QByteArray inner = Platform::Crypto::Base64Encode(sealed).toUtf8();
    return VERSION_MARKER + Platform::Crypto::Base64Encode(Platform::Crypto::Gzip(inner));
}

std::optional<QByteArray> SecureMemorySystem::Open(const QByteArray& key32, const QString& stored,
                                                   QString* why) {
    // Sets the reason and returns the empty result in one step; `why` must not be null and is left
    // untouched on success.
    auto fail = [&](const char* reason) {
        *why = QString::fromUtf8(reason);
        return std::nullopt;
    };
    if (!stored.startsWith(VERSION_MARKER))
        return fail("不是加密的记忆数据");
    const auto packed = Platform::Crypto::Base64Decode(QStringView(stored).mid(VERSION_MARKER.size()));
    if (!packed)
        return fail("Base64 无效");
    const auto inner = Platform::Crypto::Gunzip(*packed);
    if (!inner)
        return fail("GZip 无效");
    const auto sealed = Platform::Crypto::Base64Decode(QString::fromUtf8(*inner));
    if (!sealed)
        return fail("内层 Base64 无效");
    // GCM authenticates the data, so a wrong key and altered bytes fail alike and share one
    // message.
    auto plain = Platform::Crypto::AesGcmOpen(key32, *sealed);
    if (!plain)
        return fail("密钥不符或数据已损坏");
    return plain;
}

std::unique_ptr<SmartMemoryProfile> SecureMemorySystem::LoadMemoryProfile() {
    if (!keyChecked) {
        // Set before the attempt, and a missing key is remembered too, so the store is asked once
        // and later loads stay on the same path.
        keyChecked = true;
        key = TakeKey();
    }
    if (!key)
        return MemorySystem::LoadMemoryProfile();
    const QString text = Host()->Settings().GetString(MEMORY_SAVE_KEY);
    // Nothing stored yet is no failure: a new profile starts without a warning or anything set
    // aside.
    if (text.isEmpty())
        return std::make_unique<SmartMemoryProfile>(QStringLiteral("default_user"));
    QString why;
    if (const auto json = Open(*key, text, &why)) {
        ProfileStore::Loaded loaded = ProfileStore::FromJson(*json);
        if (loaded.profile) {
            for (const QString& w : loaded.warnings)
                qCWarning(lcStore).noquote() << QStringLiteral("加载记忆数据失败: ") + w;
            // The profile is a member of `loaded`, so it isn't moved implicitly, and a unique_ptr
            // can't be copied.
            return std::move(loaded.profile);
        }
        why = loaded.error;
    }
    qCWarning(lcStore).noquote() << QStringLiteral("加载记忆数据失败: ") + why;
    // Failed decryption and unreadable JSON both end here. The text is handed over before a
    // default profile is returned, because the next save writes to the same setting.
    SetAsideStoredText(text);
    return std::make_unique<SmartMemoryProfile>(QStringLiteral("default_user"));
}

void SecureMemorySystem::SaveMemoryProfile() {
    if (!key)
        return MemorySystem::SaveMemoryProfile();
    if (!profile)
        return;
    // Kept between saves so that its cached memory texts can be reused.
    if (!recordWriter)
        recordWriter = std::make_unique<ProfileStore::RecordWriter>();
    const QString stored = Seal(*key, recordWriter->Write(*profile));
    if (stored.isEmpty()) {
        qCCritical(lcStore).noquote() << QStringLiteral("保存记忆档案失败: ") + QStringLiteral("加密失败");
        // Leaving before SetString keeps the previous record in the settings, and MarkSaved is not
        // reached.
        return;
    }
    auto& settings = Host()->Settings();
    settings.SetString(MEMORY_SAVE_KEY, stored);
    settings.Save();
    MarkSaved();
    qCInfo(lcStore).noquote() << QStringLiteral("记忆已安全保存: %1标签, %2向量")
                                     .arg(profile->tags.size())
                                     .arg(profile->memoryVectors.size());
}

} // namespace DeepSeek
