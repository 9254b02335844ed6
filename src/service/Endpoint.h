#pragma once
#include <QString>
#include <QUrl>

namespace Platform {
class Settings;
}

/// The chat-completion endpoint: its default, the stored URL and the rule for sending.
namespace DeepSeek::Endpoint {

/// The default and reset endpoint.
inline const QString DEFAULT_URL = QStringLiteral("https://api.deepseek.com/v1/chat/completions");
/// Host of the service's official endpoint, whose URLs get "/v1" put in when it is missing.
inline const QString OFFICIAL_HOST = QStringLiteral("api.deepseek.com");

/// The stored URL as entered, or the default.
QString StoredUrl(const Platform::Settings& settings);
/// The URL requests go to: the stored one trimmed, the default when blank, and "/v1" put in
/// before a final "/chat/completions" on the official host.
QString FixedUrl(const Platform::Settings& settings);
QString FixUrl(const QString& stored);

/// Whether a request may go to `url`: `https` to any host, `http` only to loopback.
bool IsAllowed(const QUrl& url);

} // namespace DeepSeek::Endpoint
