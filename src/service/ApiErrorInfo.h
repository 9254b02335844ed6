#pragma once
#include <QString>

namespace DeepSeek {

enum class ApiErrorType {
    None = 0,
    EmptyApiKey = 1,
    InvalidApiKey = 2,
    NetworkError = 3,
    RateLimited = 4,
    ServerError = 5,
    Timeout = 6,
    InvalidResponse = 7,
    Unknown = 8,
};

/// Name of an error type as it appears in the log ("EmptyApiKey", ...).
QString ApiErrorTypeName(ApiErrorType type);

/// A failed chat request: what the user is shown (`ErrorMessage`), and for the log the
/// status (0 when none) and the transport's error text or a detail. Made by the factories,
/// each with its fixed text.
struct ApiErrorInfo {
    ApiErrorType ErrorType = ApiErrorType::None;
    QString ErrorMessage;
    int StatusCode = 0;
    QString OriginalError;

    static ApiErrorInfo None() { return {}; }
    static ApiErrorInfo CreateEmptyApiKey();
    /// The key was saved for another host than `host`: it is not sent.
    static ApiErrorInfo CreateKeyForAnotherHost(const QString& host);
    static ApiErrorInfo CreateInvalidApiKey(const QString& originalError, int statusCode);
    static ApiErrorInfo CreateNetworkError(const QString& originalError);
    static ApiErrorInfo CreateDnsError(const QString& apiUrl, const QString& originalError);
    static ApiErrorInfo CreateConnectionError(const QString& apiUrl, const QString& originalError);
    static ApiErrorInfo CreateTimeoutError(const QString& apiUrl);
    static ApiErrorInfo CreateSslError(const QString& apiUrl, const QString& originalError);
    static ApiErrorInfo CreateRateLimited(const QString& originalError);
    static ApiErrorInfo CreateServerError(const QString& originalError, int statusCode);
    static ApiErrorInfo CreateTimeout();
    static ApiErrorInfo CreateInvalidResponse(const QString& originalError);
    static ApiErrorInfo CreateUnknown(const QString& originalError);

    /// The class of a failed conversation request (status 0 when no answer came).
    static ApiErrorInfo ClassifyConversationFailure(int status, const QString& error);
    /// The finer class of a failed ad-hoc request to `apiUrl`.
    static ApiErrorInfo ClassifyAdHocFailure(int status, const QString& error, const QString& apiUrl);
};

} // namespace DeepSeek
