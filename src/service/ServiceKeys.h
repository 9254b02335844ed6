#pragma once
#include <QString>

/// Names of the stored chat-service settings and of the API key's secret: product name +
/// suffix, so that they read like "Velmora_DeepSeekApiUrl".
namespace DeepSeek::ServiceKeys {

inline const QString PRODUCT_NAME = QStringLiteral("Velmora");
inline const QString API_KEY =
    PRODUCT_NAME + QStringLiteral("_DeepSeekAPIKey"); ///< a secret, never a setting
/// The host the key was saved for, kept beside it in the secrets store: the key goes there only.
inline const QString API_KEY_HOST = API_KEY + QStringLiteral("_Host");
inline const QString API_URL = PRODUCT_NAME + QStringLiteral("_DeepSeekApiUrl");
inline const QString MODEL = PRODUCT_NAME + QStringLiteral("_DeepSeekModel");

/// What an unset key reads as; storing it (or an empty key) deletes the secret.
inline const QString PLACEHOLDER_KEY = QStringLiteral("cfyd pmv how");
inline const QString DEFAULT_MODEL = QStringLiteral("deepseek-chat");

} // namespace DeepSeek::ServiceKeys
