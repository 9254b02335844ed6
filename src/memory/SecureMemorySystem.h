#pragma once
#include "memory/MemorySystem.h"
#include <optional>

namespace DeepSeek {

/// A memory engine that stores the whole profile record sealed: the JSON text is sealed with
/// AES-256-GCM (a random nonce per save) under a random 32-byte key kept per install in the
/// secrets store, Base64-encoded, compressed with GZip and Base64-encoded again, behind the
/// version marker "VMP1:". A key that can't be had or used is refused at start with an
/// error, and the plain store serves instead. A stored text that can't be opened is set
/// aside before anything replaces it.
class SecureMemorySystem : public DeepSeek::MemorySystem {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString KEY_SECRET = QStringLiteral("MemoryProfileKey");
    static inline const QString VERSION_MARKER = QStringLiteral("VMP1:");

    explicit SecureMemorySystem(QObject* parent = nullptr);
    bool IsSealing() const { return key.has_value(); }

    /// The stored text of a record, and back (nothing when it can't be opened, with why).
    static QString Seal(const QByteArray& key32, const QByteArray& json);
    static std::optional<QByteArray> Open(const QByteArray& key32, const QString& stored, QString* why);
    static bool ContainsSensitiveInformation(const QString& text) { return CheckSensitiveContent(text); }

protected:
    std::unique_ptr<SmartMemoryProfile> LoadMemoryProfile() override;
    void SaveMemoryProfile() override;

private:
    /// The install's key, made and kept on first use; nothing (and an error) when refused.
    std::optional<QByteArray> TakeKey();

    std::optional<QByteArray> key;
    bool keyChecked = false;
};

} // namespace DeepSeek
