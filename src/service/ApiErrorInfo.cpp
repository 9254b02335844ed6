/*
 * Builds the error records shown to the user: a type for the program, a Chinese message for
 * display and the raw cause for diagnosis. The factories fix the wording and go through one
 * helper. Two classifiers choose among them from the HTTP status and the transport's error text;
 * the conversation one gives short general messages, while the ad hoc one tells DNS, TLS, timeout
 * and connection trouble apart and quotes the address.
 */
#include "service/ApiErrorInfo.h"

namespace DeepSeek {

namespace {
// Fills the record by position, so the order here must follow the order of its fields. Only
// invalid-key and server errors pass a status; for the others it stays 0.
ApiErrorInfo Make(ApiErrorType type, const QString& message, int status = 0, const QString& original = {}) {
    return {type, message, status, original};
}
} // namespace

QString ApiErrorTypeName(ApiErrorType type) {
    // Indexed by the enum's numeric value, so the names must stay in the order of ApiErrorType. A
    // value beyond the table comes back as its number, for example "42".
    static const char* const names[] = {"None",         "EmptyApiKey",     "InvalidApiKey",
                                        "NetworkError", "RateLimited",     "ServerError",
                                        "Timeout",      "InvalidResponse", "Unknown"};
    const int i = int(type);
    return i >= 0 && i < int(std::size(names)) ? QString::fromLatin1(names[i]) : QString::number(i);
}

ApiErrorInfo ApiErrorInfo::CreateEmptyApiKey() {
    return Make(
        ApiErrorType::EmptyApiKey,
        QStringLiteral("⚠️ 请先设置API密钥\n\n请点击左下角「系统设置」，在「API "
                       "Key」栏填写有效的API密钥后重试。"));
}

// Shares the EmptyApiKey type, so code that looks only at the type treats it like a missing key;
// only the message tells the user that the key was withheld because it belongs to another address.
ApiErrorInfo ApiErrorInfo::CreateKeyForAnotherHost(const QString& host) {
    return Make(
        ApiErrorType::EmptyApiKey,
        QStringLiteral("⚠️ "
                       "这次没有发出你的API密钥\n\n它是为另一个服务地址保存的，现在的地址却是 "
                       "%1。"
                       "设置可能出了点问题，请打开「系统设置」看一下服务地址和API密钥，确认后再保存一次。")
            .arg(host));
}

ApiErrorInfo ApiErrorInfo::CreateInvalidApiKey(const QString& originalError, int statusCode) {
    return Make(ApiErrorType::InvalidApiKey,
                QStringLiteral("API密钥无效或已过期，请检查系统设置中的API密钥是否正确。"), statusCode,
                originalError);
}

ApiErrorInfo ApiErrorInfo::CreateNetworkError(const QString& originalError) {
    return Make(ApiErrorType::NetworkError, QStringLiteral("网络连接失败，请检查网络设置后重试。"), 0,
                originalError);
}

ApiErrorInfo ApiErrorInfo::CreateDnsError(const QString& apiUrl, const QString& originalError) {
    return Make(
        ApiErrorType::NetworkError,
        QStringLiteral("⚠️ 无法解析服务器地址\n\nDNS "
                       "解析失败，无法找到域名对应的服务器地址。\n\n"
                       "可能是以下原因：\n• API 地址配置错误：") +
            apiUrl +
            QStringLiteral(
                "\n• 网络连接已断开\n• DNS 服务器不可用\n\n请检查 API 地址是否正确，或尝试重启游戏/网络。"),
        0, originalError);
}

// Also used before anything is sent, when an ad hoc request has a refused address or no HTTP
// service; `originalError` then says which.
ApiErrorInfo ApiErrorInfo::CreateConnectionError(const QString& apiUrl, const QString& originalError) {
    return Make(ApiErrorType::NetworkError,
                QStringLiteral("⚠️ 无法连接到服务器\n\nTCP "
                               "连接失败，可能是服务器拒绝连接、连接中断或地址不可达。\n\n"
                               "请检查：\n• API 地址是否正确：") +
                    apiUrl +
                    QStringLiteral("\n• 服务器是否正在运行\n• 是否有防火墙/代理阻止连接\n\n"
                                   "如果使用代理，请确保代理设置正确且代理服务器正在运行。"),
                0, originalError);
}

// Takes no error text: the cause is a fixed string. The 30 seconds in the message repeat the
// request timeout set in APIManager.cpp.
ApiErrorInfo ApiErrorInfo::CreateTimeoutError(const QString& apiUrl) {
    return Make(ApiErrorType::Timeout,
                QStringLiteral("⚠️ "
                               "请求超时\n\n连接服务器超时（超过30秒），服务器无响应。\n\n请检查：\n• "
                               "API 地址是否正确：") +
                    apiUrl +
                    QStringLiteral("\n• 服务器是否正在维护\n• "
                                   "网络连接是否稳定\n\n如果问题持续，可能是服务器负载过高，请稍后再试。"),
                0, QStringLiteral("Connection timeout"));
}

ApiErrorInfo ApiErrorInfo::CreateSslError(const QString& apiUrl, const QString& originalError) {
    return Make(
        ApiErrorType::NetworkError,
        QStringLiteral(
            "⚠️ 安全连接失败\n\nSSL/TLS 证书验证失败，无法建立安全连接。\n\n"
            "请检查：\n• API 地址是否以 https:// 开头：") +
            apiUrl + QStringLiteral("\n• 证书是否过期或无效\n\n如果问题持续，请联系开发者。"),
        0, originalError);
}

ApiErrorInfo ApiErrorInfo::CreateRateLimited(const QString& originalError) {
    return Make(ApiErrorType::RateLimited, QStringLiteral("请求过于频繁，请稍后再试。"), 0, originalError);
}

ApiErrorInfo ApiErrorInfo::CreateServerError(const QString& originalError, int statusCode) {
    return Make(ApiErrorType::ServerError, QStringLiteral("服务器暂时无法响应，请稍后再试。"), statusCode,
                originalError);
}

// Same type as CreateTimeoutError, but without an address or a cause.
ApiErrorInfo ApiErrorInfo::CreateTimeout() {
    return Make(ApiErrorType::Timeout, QStringLiteral("请求超时，请检查网络连接后重试。"));
}

// `originalError` may hold part of a server's reply, so the caller has to mask the key before
// passing it in.
ApiErrorInfo ApiErrorInfo::CreateInvalidResponse(const QString& originalError) {
    return Make(ApiErrorType::InvalidResponse,
                QStringLiteral("⚠️ "
                               "服务器返回了异常数据\n\n服务器返回的数据格式不正确或为空。\n\n请稍后重试，如"
                               "果问题持续请联系开发者。"),
                0, originalError);
}

ApiErrorInfo ApiErrorInfo::CreateUnknown(const QString& originalError) {
    return Make(ApiErrorType::Unknown, QStringLiteral("发生了未知错误，请稍后重试。"), 0, originalError);
}

// The status decides first and the words count only when no status matched. A timeout becomes a
// general network error here, not the Timeout type. Matching is exact in case: "connection
// refused" is a network error, while "Connection refused" is unknown.
ApiErrorInfo ApiErrorInfo::ClassifyConversationFailure(int status, const QString& error) {
    if (status >= 500)
        return CreateServerError(error, status);
    if (status == 429)
        return CreateRateLimited(error);
    if (status == 401)
        return CreateInvalidApiKey(error, 401);
    // Case-sensitive, as the conversation road has always matched.
    for (const char* word : {"DNS", "connection", "timeout"})
        if (error.contains(QLatin1String(word), Qt::CaseSensitive))
            return CreateNetworkError(error);
    return CreateUnknown(error);
}

ApiErrorInfo ApiErrorInfo::ClassifyAdHocFailure(int status, const QString& error, const QString& apiUrl) {
    // True when the error text contains at least one of the words, whatever their case.
    const auto has = [&](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (error.contains(QLatin1String(w), Qt::CaseInsensitive))
                return true;
        return false;
    };
    if (status == 429)
        return CreateRateLimited(error);
    if (status == 401)
        return CreateInvalidApiKey(error, 401);
    if (status >= 500)
        return CreateServerError(error, status);
    // From here the order matters, since one text can match several tests and the more specific
    // cause should win. "SSL handshake timeout" is reported as a TLS failure, and "Connection
    // timeout" as a timeout, because the connection test comes last.
    if (has({"DNS"}))
        return CreateDnsError(apiUrl, error);
    if (has({"SSL", "certificate", "handshake"}))
        return CreateSslError(apiUrl, error);
    if (has({"timeout"}))
        return CreateTimeoutError(apiUrl);
    // Status 0 counts as a connection failure only after the named causes have been ruled out;
    // tested earlier, it would hide DNS, TLS and timeout errors that arrive without an HTTP
    // status. A 404 whose text has none of these words falls through to unknown.
    if (has({"connection", "connect", "Network unreachable"}) || status == 0 || error.isEmpty())
        return CreateConnectionError(apiUrl, error);
    return CreateUnknown(error);
}

} // namespace DeepSeek
