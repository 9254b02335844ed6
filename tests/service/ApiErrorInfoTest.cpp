/*
 * Feeds pairs of HTTP status and error text to the two classifiers of ApiErrorInfo and checks the
 * type and message that come back. Each table row runs both, because conversation and ad-hoc
 * requests sort some failures differently. A last test calls the factory methods directly.
 */
#include "service/ApiErrorInfo.h"
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

const QString url = QStringLiteral("https://relay.example.org/v1/chat/completions");

// One failure and the type wanted from each classifier. A status of 0 stands for a transfer
// without an HTTP answer, where the error text has to decide.
struct ClassRow {
    const char* name;
    int status;
    QString error;
    ApiErrorType conversation;
    ApiErrorType adHoc;
    QString adHocText; ///< a piece of the ad-hoc request's text
};
// Rows print by their names, not their bytes.
void PrintTo(const ClassRow& row, std::ostream* out) {
    *out << row.name;
}
class FailedTransfer : public ::testing::TestWithParam<ClassRow> {};

TEST_P(FailedTransfer, IsClassifiedForEachKindOfRequest) {
    const auto& row = GetParam();
    const auto conversation = ApiErrorInfo::ClassifyConversationFailure(row.status, row.error);
    const auto adHoc = ApiErrorInfo::ClassifyAdHocFailure(row.status, row.error, url);
    EXPECT_EQ(conversation.ErrorType, row.conversation);
    EXPECT_EQ(adHoc.ErrorType, row.adHoc);
    // The conversation message just has to exist; only the ad-hoc one is checked for its wording.
    EXPECT_FALSE(conversation.ErrorMessage.isEmpty());
    EXPECT_TRUE(adHoc.ErrorMessage.contains(row.adHocText)) << qPrintable(adHoc.ErrorMessage);
}

using T = ApiErrorType;
// The rows with status 0 are where the classifiers part. Timeout is Unknown for a conversation but
// Timeout for an ad-hoc request, operation timeout gives NetworkError and Timeout, and a
// certificate failure gives Unknown and NetworkError. Merging the two would change these results.
// The last argument names the cases; GoogleTest wants names without spaces or repeats.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedTransfer,
    ::testing::Values(ClassRow{"Status503", 503, QStringLiteral("Service Unavailable"), T::ServerError,
                               T::ServerError, QStringLiteral("服务器暂时无法响应")},
                      ClassRow{"Status429", 429, QStringLiteral("Too Many Requests"), T::RateLimited,
                               T::RateLimited, QStringLiteral("请求过于频繁")},
                      ClassRow{"Status401", 401, QStringLiteral("Unauthorized"), T::InvalidApiKey,
                               T::InvalidApiKey, QStringLiteral("API密钥无效")},
                      ClassRow{"CapitalTimeout", 0, QStringLiteral("Timeout"), T::Unknown, T::Timeout,
                               QStringLiteral("超过30秒")},
                      ClassRow{"LowerTimeout", 0, QStringLiteral("operation timeout"), T::NetworkError,
                               T::Timeout, QStringLiteral("请求超时")},
                      ClassRow{"Dns", 0, QStringLiteral("DNS lookup failed"), T::NetworkError,
                               T::NetworkError, QStringLiteral("无法解析服务器地址\n\nDNS")},
                      ClassRow{"Certificate", 0, QStringLiteral("SSL certificate rejected"), T::Unknown,
                               T::NetworkError, QStringLiteral("以 https:// 开头：") + url},
                      ClassRow{"Refused", 0, QStringLiteral("connection refused"), T::NetworkError,
                               T::NetworkError, QStringLiteral("API 地址是否正确：") + url},
                      ClassRow{"Status404", 404, QStringLiteral("Not Found"), T::Unknown, T::Unknown,
                               QStringLiteral("发生了未知错误")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ApiErrorInfo, FactoriesKeepStatusAndDetail) {
    // The detail comes first and the status second, the reverse of the classifiers.
    const auto server = ApiErrorInfo::CreateServerError(QStringLiteral("boom"), 503);
    EXPECT_EQ(server.StatusCode, 503);
    EXPECT_EQ(server.OriginalError, QStringLiteral("boom"));
    const auto timeout = ApiErrorInfo::CreateTimeoutError(url);
    // The detail is a fixed text, not the URL passed in.
    EXPECT_EQ(timeout.OriginalError, QStringLiteral("Connection timeout"));
    EXPECT_EQ(
        ApiErrorInfo::CreateEmptyApiKey().ErrorMessage,
        QStringLiteral("⚠️ 请先设置API密钥\n\n请点击左下角「系统设置」，在「API "
                       "Key」栏填写有效的API密钥后重试。"));
    EXPECT_EQ(ApiErrorInfo::None().ErrorType, ApiErrorType::None);
    EXPECT_EQ(ApiErrorTypeName(ApiErrorType::InvalidResponse), QStringLiteral("InvalidResponse"));
}

} // namespace
