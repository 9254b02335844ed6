#pragma once
#include <QString>

namespace Platform {
class Settings;
}

/// The chat-completion endpoint: its default and the stored URL. Which URLs may be
/// sent to at all is the HTTP client's rule (`Platform::HttpClient::IsAllowedUrl`).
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

} // namespace DeepSeek::Endpoint
