/*
 * Asks the chat service one yes/no question about a text and turns the answer into an Outcome.
 * Run() checks that a request can go out, posts it and gives a shared slot to both the HTTP
 * callback and Poll(). The callback only fills the slot; Poll() watches it on the poller, then
 * calls done with what ReadReply() makes of the response.
 */
#include "chat/ContentCheck.h"
#include "host/Component.h"
#include "host/Engine.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "service/ApiRecords.h"
#include "service/Config.h"
#include "service/Endpoint.h"
#include "service/ServiceKeys.h"

namespace DeepSeek {

namespace {
// The member names are the JSON keys of the request, hence max_tokens, and the describe list below
// must name every member that should be sent.
struct CheckRequest {
    QString model;
    QList<ApiMessage> messages;
    bool stream = false;
    int max_tokens = 10;
    float temperature = 0.1f;
};
BOOST_DESCRIBE_STRUCT(CheckRequest, (), (model, messages, stream, max_tokens, temperature))

} // namespace

ContentCheck::ContentCheck(QObject* parent)
    : QObject(parent)
    , poller(new Host::Component(this)) {
    if (auto* engine = Host::Engine::Current())
        engine->Adopt(poller);
}

ContentCheck::~ContentCheck() = default;

// ReadReply() looks for the two words asked for here, so a change to them has to be made in both
// places.
QString ContentCheck::Question(const QString& checkContent) {
    return QStringLiteral("请检测以下内容是否包含色情、政治敏感或违规内容。\n\n检测内容：\n") + checkContent +
           QStringLiteral(
               "\n\n请只回复「YES」或「NO」：\n- 如果包含色情、性暗示、政治敏感或其他违规内容，回复「YES」\n"
               "- 如果内容安全合规，回复「NO」\n\n注意：只回复单个单词，不要有多余文字。");
}

QByteArray ContentCheck::RequestBody(const QString& checkContent) {
    const CheckRequest request{ServiceKeys::DEFAULT_MODEL,
                               {{QStringLiteral("user"), Question(checkContent)}}};
    return Platform::Json::ToJson(request);
}

ContentCheck::Outcome ContentCheck::ReadReply(const Platform::HttpResponse& response) {
    if (!response.Success()) {
        qCWarning(lcNet).noquote() << QStringLiteral("AI检测请求失败: %1，跳过AI检测继续保存")
                                          .arg(response.error.isEmpty() ? QString::number(response.status)
                                                                        : response.error);
        return Outcome::Pass;
    }
    ApiResponse reply;
    QString error;
    if (!Platform::Json::FromJson(response.body, reply, &error)) {
        qCWarning(lcNet).noquote() << QStringLiteral("AI检测解析错误: ") + error;
        return Outcome::Pass;
    }
    // An empty choices list becomes an empty string and ends as Undecided. A reply of " yes."
    // becomes "YES." and refuses; as YES is tested first, a reply with both words refuses too.
    const QString result =
        reply.choices.isEmpty() ? QString() : reply.choices.first().message.content.trimmed().toUpper();
    qCInfo(lcNet).noquote() << QStringLiteral("AI安全检测结果: ") + result;
    if (result.contains(QStringLiteral("YES")))
        return Outcome::Refuse;
    if (result.contains(QStringLiteral("NO")))
        return Outcome::Pass;
    return Outcome::Undecided;
}

void ContentCheck::Run(const QString& checkContent, std::function<void(Outcome)> done) {
    auto* engine = Host::Engine::Current();
    const QString url = engine->Settings().GetString(ServiceKeys::API_URL, Endpoint::DEFAULT_URL).trimmed();
    const QString key = Config::ApiKeyFor(url).trimmed(); // empty unless saved for this host
    auto* http = engine->Service<Platform::HttpClient>();
    if (!http || !Platform::HttpClient::IsAllowedUrl(QUrl(url)) || !Config::IsUsableKey(key)) {
        qCWarning(lcNet) << "AI检测请求失败: 无法发送请求，跳过AI检测继续保存";
        // On this path done runs before Run() returns, and running was not set.
        done(Outcome::Pass);
        return;
    }
    running = true;
    const Platform::HttpHeaders headers{{"Content-Type", "application/json"},
                                        {"Authorization", "Bearer " + key.toUtf8()}};
    // Shared because a response can arrive after the poll has given up; the callback then still
    // writes into a live slot.
    auto answer = std::make_shared<std::optional<Platform::HttpResponse>>();
    const quint64 request =
        http->Post(this, QUrl(url), RequestBody(checkContent), headers, std::nullopt,
                   [answer](const Platform::HttpResponse& response) { *answer = response; });
    poller->StartSequence(Poll(request, answer, std::move(done)));
}

Host::Sequence ContentCheck::Poll(quint64 request,
                                  std::shared_ptr<std::optional<Platform::HttpResponse>> answer,
                                  std::function<void(Outcome)> done) {
    // The first look is at once; each further one after 0.3 s of scaled time.
    double waited = 0;
    // The small margin keeps rounding in the sum from adding a wait: ten steps of 0.1, for
    // example, add up to just under 1.
    while (!answer->has_value() && waited < POLL_LIMIT - 1e-9) {
        co_await Host::Seconds{POLL_INTERVAL};
        waited += POLL_INTERVAL;
    }
    // Cleared before done is called, so that done sees the check as finished and may start
    // another.
    running = false;
    if (!answer->has_value()) {
        if (auto* http = Host::Engine::Current()->Service<Platform::HttpClient>())
            http->Abort(request);
        qCWarning(lcNet).noquote()
            << QStringLiteral("AI检测请求失败: 请求超时（%1 秒），跳过AI检测继续保存").arg(waited, 0, 'f', 1);
        done(Outcome::Pass);
        co_return;
    }
    done(ReadReply(**answer));
}

} // namespace DeepSeek
