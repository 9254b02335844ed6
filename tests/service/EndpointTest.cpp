/*
 * Checks how a stored address becomes the URL that requests go to: a row writes its string into
 * fresh settings and compares what Endpoint::FixedUrl returns. Blanks give the default, the
 * official address loses its outer spaces and gains /v1, and a relay address passes through as it
 * is, without /v1.
 */
#include "service/Endpoint.h"
#include "platform/Settings.h"
#include "service/ServiceKeys.h"
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

struct UrlRow {
    const char* name;
    QString stored;
    QString used;
};
// Rows print by their names, not their bytes.
void PrintTo(const UrlRow& row, std::ostream* out) {
    *out << row.name;
}
class StoredUrl : public ::testing::TestWithParam<UrlRow> {};

TEST_P(StoredUrl, BecomesTheUrlRequestsGoTo) {
    Platform::Settings settings;
    settings.SetString(ServiceKeys::API_URL, GetParam().stored);
    EXPECT_EQ(Endpoint::FixedUrl(settings), GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredUrl,
    ::testing::Values(UrlRow{"Blanks", QStringLiteral("   "), Endpoint::DEFAULT_URL},
                      UrlRow{"OfficialWithoutV1",
                             QStringLiteral(" https://api.deepseek.com/chat/completions "),
                             QStringLiteral("https://api.deepseek.com/v1/chat/completions")},
                      UrlRow{"OfficialWithV1", Endpoint::DEFAULT_URL, Endpoint::DEFAULT_URL},
                      UrlRow{"Relay", QStringLiteral("https://relay.example.org/chat/completions"),
                             QStringLiteral("https://relay.example.org/chat/completions")}),
    [](const auto& info) { return std::string(info.param.name); });

// The rows above store a string even when it is blank; here the key is not written at all, and the
// default must come back just the same.
TEST(StoredUrl, MissingGivesTheDefault) {
    Platform::Settings settings;
    EXPECT_EQ(Endpoint::FixedUrl(settings), Endpoint::DEFAULT_URL);
}

} // namespace
