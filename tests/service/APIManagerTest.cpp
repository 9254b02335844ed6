/*
 * Drives the chat client against fakes: FakeHttp holds the requests until a test answers them, and
 * FakeSecrets holds the key. A send either records a request or raises an error through
 * OnApiError. An answered reply comes back in pieces and then as one completion, with engine.Step
 * moving time on so that the rest is released. Conversation sends share one history, while ad-hoc
 * requests stay outside it. Two plain tests at the end cover the logged body and the storing of
 * the key.
 */
#include "service/APIManager.h"
#include "host/SceneObject.h"
#include "platform/Settings.h"
#include "service/Config.h"
#include "service/Fakes.h"
#include "service/ServiceKeys.h"
#include "support/TestEngine.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace DeepSeek;
using TestSupport::FakeHttp;

namespace {

// The engine is declared first and so destroyed last, after the scene. The config and client
// pointers come from the scene's AddComponent, and the fixture itself doesn't delete them.
class ChatClient : public ::testing::Test {
protected:
    void SetUp() override {
        // The fakes go in before SetApiKey, which stores the key through the Secrets service, so
        // that it ends up in the fake.
        engine->SetService<Platform::HttpClient>(http);
        engine->SetService<Platform::Secrets>(secrets);
        Config::SetApiKey(QStringLiteral("sk-test"));
        config = scene.AddComponent<Config>();
        client = scene.AddComponent<APIManager>();
        client->setProperty("config", QVariant::fromValue(config));
        client->OnApiError = [this](const ApiErrorInfo& e, APIManager::RequestKind k) {
            errors.push_back({e, k});
        };
        // Adopted last, when the client already has its config and its error handler.
        engine->Adopt(&scene);
    }
    /// Sends and collects pieces and the completion.
    void Send(const QString& text) {
        // An empty optional in completions means an answer without text. A failed conversation
        // request doesn't reach this callback at all; it shows up in errors.
        client->SendChatMessage(
            text, [this](const QString& piece) { pieces << piece; },
            [this](const std::optional<QString>& full) { completions.push_back(full); });
    }
    QByteArray Body(size_t i = 0) const { return http->requests.at(i).body; }

    TestSupport::TestEngine engine;
    std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
    std::shared_ptr<TestSupport::FakeSecrets> secrets = std::make_shared<TestSupport::FakeSecrets>();
    Host::SceneObject scene;
    Config* config = nullptr;
    APIManager* client = nullptr;
    std::vector<std::pair<ApiErrorInfo, APIManager::RequestKind>> errors;
    QStringList pieces;
    std::vector<std::optional<QString>> completions;
};

TEST_F(ChatClient, ConversationRequestHasTheExactWireFormat) {
    client->SetSystemPrompt(QStringLiteral("你是Brimmo"));
    Send(QStringLiteral("你好\"呀\""));
    ASSERT_EQ(http->requests.size(), 1u);
    const auto& r = http->requests[0];
    EXPECT_EQ(r.url.toString(), QStringLiteral("https://api.deepseek.com/v1/chat/completions"));
    EXPECT_EQ(r.headers, Platform::HttpHeaders(
                             {{"Content-Type", "application/json"}, {"Authorization", "Bearer sk-test"}}));
    EXPECT_EQ(r.timeoutMs, 30000);
    // Compared as text, so the order of the fields counts too. QJsonObject sorts its keys and
    // would put max_tokens first, so the body can't simply be written out from one.
    EXPECT_EQ(
        QString::fromUtf8(r.body),
        QStringLiteral(R"({"model":"deepseek-chat","messages":[{"role":"system","content":"你是Brimmo"},)"
                       R"({"role":"user","content":"你好\"呀\""}],"temperature":0.7,"max_tokens":1024})"));
}

TEST_F(ChatClient, AdHocRequestLeavesTheConversationAlone) {
    client->SetSystemPrompt(QStringLiteral("长期"));
    std::optional<QString> got;
    client->SendAdHocRequest(QStringLiteral("日记规则"), QStringLiteral("写日记"),
                             [&](const std::optional<QString>& r) { got = r; });
    // Neither the long-term system prompt nor any history goes along, and the token limit is 512
    // in place of the conversation's 1024.
    EXPECT_EQ(QString::fromUtf8(Body()),
              QStringLiteral(R"({"model":"deepseek-chat","messages":[{"role":"system","content":"日记规则"},)"
                             R"({"role":"user","content":"写日记"}],"temperature":0.7,"max_tokens":512})"));
    http->AnswerLast(FakeHttp::Reply(QStringLiteral("今天很好。")));
    EXPECT_EQ(got, QStringLiteral("今天很好。"));
    EXPECT_TRUE(client->Conversation().isEmpty());
}

TEST_F(ChatClient, ConversationKeepsTwelveMessagesBehindTheSystemPrompt) {
    client->SetSystemPrompt(QStringLiteral("P"));
    // Fifteen rounds give 30 messages and the last question is the 31st. Counted from 0, question
    // i sits at 2i and its reply at 2i+1, so the newest twelve are 19 to 30 and the oldest one
    // kept is reply 9. The system prompt comes on top, which makes 13.
    for (int i = 0; i < 15; ++i) {
        Send(QStringLiteral("问%1").arg(i));
        http->AnswerLast(FakeHttp::Reply(QStringLiteral("答%1").arg(i)));
    }
    Send(QStringLiteral("最后"));
    auto doc =
        QJsonDocument::fromJson(http->requests.back().body).object()[QStringLiteral("messages")].toArray();
    ASSERT_EQ(doc.size(), 13);
    EXPECT_EQ(doc[0].toObject()[QStringLiteral("role")].toString(), QStringLiteral("system"));
    EXPECT_EQ(doc[1].toObject()[QStringLiteral("content")].toString(), QStringLiteral("答9"));
    EXPECT_EQ(doc[12].toObject()[QStringLiteral("content")].toString(), QStringLiteral("最后"));

    // Zero means no limit, not an empty history: the 12 messages kept so far plus this one give
    // 13. Conversation leaves the system prompt out.
    config->maxHistoryLength = 0;
    Send(QStringLiteral("再来"));
    EXPECT_EQ(client->Conversation().size(), 13); // nothing removed any more
}

TEST_F(ChatClient, ReplyIsReleasedInPiecesThenWhole) {
    Send(QStringLiteral("嗨"));
    const QString reply = QStringLiteral("今天天气不错，我们出去走走吧好不好呀朋友们");
    http->AnswerLast(FakeHttp::Reply(reply));
    // The first piece, up to the comma, comes with the answer itself. The other 14 characters wait
    // for time to pass, and the completion waits for them.
    EXPECT_EQ(pieces, QStringList({QStringLiteral("今天天气不错，")}));
    EXPECT_TRUE(completions.empty());
    engine.Step(0.2);
    EXPECT_EQ(pieces.join(QString()), reply);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], reply);
    EXPECT_EQ(client->Conversation().back(), (ApiMessage{QStringLiteral("assistant"), reply}));
}

TEST_F(ChatClient, AbsentRepliesCompleteAtOnceAndAreNeverAppended) {
    // Three ways for the text to be absent: no message, no content, empty content. Each counts as
    // an answer without text and not as an error.
    const QByteArray bodies[] = {R"({"choices":[{"index":0}]})",
                                 R"({"choices":[{"message":{"role":"assistant"}}]})",
                                 R"({"choices":[{"message":{"role":"assistant","content":""}}]})"};
    for (const auto& body : bodies) {
        completions.clear();
        Send(QStringLiteral("问"));
        http->AnswerLast({200, {}, body});
        ASSERT_EQ(completions.size(), 1u) << body.constData();
        EXPECT_FALSE(completions[0].has_value());
        // The user's turn is still last, so no empty assistant message goes out with the next
        // request.
        EXPECT_EQ(client->Conversation().back().role, QStringLiteral("user"));
    }
    EXPECT_TRUE(pieces.isEmpty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ChatClient, UnreadableOrEmptyBodiesAreInvalidResponses) {
    Send(QStringLiteral("问"));
    http->AnswerLast({200, {}, QByteArray(150, 'x')});
    Send(QStringLiteral("问"));
    http->AnswerLast({200, {}, R"({"choices":[]})"});
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].first.ErrorType, ApiErrorType::InvalidResponse);
    // The body is quoted up to 100 characters and then dots: 150 come in, 103 are kept.
    EXPECT_EQ(errors[0].first.OriginalError, QString(100, u'x') + QStringLiteral("..."));
    EXPECT_EQ(errors[1].first.OriginalError, QStringLiteral("空choices"));
    EXPECT_TRUE(completions.empty());
}

TEST_F(ChatClient, FailedTransferRaisesOnlyTheErrorAndKeepsTheUserTurn) {
    Send(QStringLiteral("问"));
    http->AnswerLast(FakeHttp::Status(503, QStringLiteral("Service Unavailable"), "down"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first.ErrorType, ApiErrorType::ServerError);
    EXPECT_EQ(errors[0].first.StatusCode, 503);
    EXPECT_EQ(errors[0].second, APIManager::RequestKind::Conversation);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(client->Conversation().size(), 1);

    // An ad-hoc failure is told twice, through OnApiError and as an empty optional, so its caller
    // isn't left waiting. The conversation failure above raised the error alone.
    std::vector<std::optional<QString>> adHoc;
    client->SendAdHocRequest({}, QStringLiteral("x"),
                             [&](const std::optional<QString>& r) { adHoc.push_back(r); });
    http->AnswerLast(FakeHttp::Status(0, QStringLiteral("Timeout")));
    EXPECT_EQ(errors.back().first.ErrorType, ApiErrorType::Timeout);
    EXPECT_EQ(errors.back().second, APIManager::RequestKind::AdHoc);
    EXPECT_EQ(adHoc, std::vector<std::optional<QString>>({std::nullopt}));
}

TEST_F(ChatClient, KeyIsTrimmedAndRefusedWithControlCharacters) {
    // Trimming comes before the check, so the newline at the end of Padded goes away. One in the
    // middle stays and blocks the request, because inside a header value it would end the line.
    const struct {
        const char* name;
        QString stored;
        QByteArray header; ///< empty: nothing may be sent
    } rows[] = {{"Placeholder", ServiceKeys::PLACEHOLDER_KEY, {}},
                {"Empty", QString(), {}},
                {"Padded", QStringLiteral("  sk-abc \n"), "Bearer sk-abc"},
                {"LineBreakInside", QStringLiteral("sk-a\nb"), {}},
                {"TabInside", QStringLiteral("sk-a\tb"), {}}};
    for (const auto& row : rows) {
        http->requests.clear();
        errors.clear();
        // Written straight into the fake, past SetApiKey and its trimming, so the check made when
        // sending is the one that runs. The host recorded in SetUp stays in place.
        secrets->values.insert(ServiceKeys::API_KEY, row.stored);
        std::vector<std::optional<QString>> adHoc;
        Send(QStringLiteral("问"));
        client->SendAdHocRequest({}, QStringLiteral("x"),
                                 [&](const std::optional<QString>& r) { adHoc.push_back(r); });
        if (row.header.isEmpty()) {
            EXPECT_TRUE(http->requests.empty()) << row.name;
            // One error for each of the two sends, so both kinds of request check the key.
            ASSERT_EQ(errors.size(), 2u) << row.name;
            EXPECT_EQ(errors[0].first.ErrorType, ApiErrorType::EmptyApiKey);
            EXPECT_EQ(adHoc, std::vector<std::optional<QString>>({std::nullopt}));
        } else {
            ASSERT_EQ(http->requests.size(), 2u) << row.name;
            EXPECT_EQ(http->requests[0].Header("Authorization"), row.header);
        }
    }
}

// The key goes only to the host it was saved for: after settings that fell back to the
// default endpoint, or any other change of host behind the key's back, nothing is sent.
TEST_F(ChatClient, TheKeyGoesOnlyToTheHostItWasSavedFor) {
    engine->Settings().SetString(ServiceKeys::API_URL,
                                 QStringLiteral("http://127.0.0.1:8080/v1/chat/completions"));
    Config::SetApiKey(QStringLiteral("sk-local"));
    // Only the host is recorded, without scheme, port or path.
    EXPECT_EQ(secrets->values.value(ServiceKeys::API_KEY_HOST), QStringLiteral("127.0.0.1"));
    Send(QStringLiteral("问"));
    ASSERT_EQ(http->requests.size(), 1u);
    EXPECT_EQ(http->requests[0].Header("Authorization"), QByteArray("Bearer sk-local"));

    for (const char* url : {"", "http://localhost:8080/v1/chat/completions"}) { // the default, another host
        http->requests.clear();
        errors.clear();
        engine->Settings().SetString(ServiceKeys::API_URL, QString::fromLatin1(url));
        Send(QStringLiteral("问"));
        EXPECT_TRUE(http->requests.empty()) << url;
        ASSERT_EQ(errors.size(), 1u) << url;
        EXPECT_TRUE(errors[0].first.ErrorMessage.contains(QStringLiteral("另一个服务地址"))) << url;
    }
    // A key stored before keys were bound is bound once, to the endpoint stored then.
    secrets->values.remove(ServiceKeys::API_KEY_HOST);
    // The stored URL is still the one from the loop's last pass, so localhost is the host that
    // gets bound.
    Config::BindKey(true);
    EXPECT_EQ(secrets->values.value(ServiceKeys::API_KEY_HOST), QStringLiteral("localhost"));
    Config::BindKey(true);
    // Once a host is recorded, a changed URL must not move it, or the key would follow any new
    // endpoint.
    engine->Settings().SetString(ServiceKeys::API_URL, QString());
    Config::BindKey(true);
    EXPECT_EQ(secrets->values.value(ServiceKeys::API_KEY_HOST), QStringLiteral("localhost")) << "bound once";
}

TEST_F(ChatClient, RefusedUrlSendsNothingAndShowsTheConnectionText) {
    for (const char* url : {"http://api.deepseek.com/v1/chat/completions", "ftp://127.0.0.1/x"}) {
        errors.clear();
        engine->Settings().SetString(ServiceKeys::API_URL, QString::fromLatin1(url));
        Send(QStringLiteral("问"));
        // No callback is given, so the client has to check for one before it reports the failure.
        client->SendAdHocRequest({}, QStringLiteral("x"), {});
        EXPECT_TRUE(http->requests.empty());
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0].first.ErrorMessage, ApiErrorInfo::CreateNetworkError({}).ErrorMessage);
        EXPECT_TRUE(errors[1].first.ErrorMessage.contains(QStringLiteral("无法连接到服务器"))) << url;
    }
}

TEST_F(ChatClient, RepliesAndErrorsOfAClearedConversationAreDropped) {
    Send(QStringLiteral("旧的"));
    Send(QStringLiteral("也旧"));
    client->ClearConversation();
    // Both kinds of late answer are tried, a reply and a failure. The step after them gives any
    // piece still waiting the time to come out.
    http->Answer(0, FakeHttp::Reply(QStringLiteral("过时的回复")));
    http->Answer(1, FakeHttp::Status(500, QStringLiteral("err")));
    engine.Step(1);
    EXPECT_TRUE(pieces.isEmpty());
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(client->Conversation().isEmpty());
}

TEST_F(ChatClient, RequestsEndWithTheirClient) {
    Send(QStringLiteral("问"));
    // The request has to go with its client, or the answer would call into a deleted object;
    // AnswerLast returns false when nobody takes it. The fixture's client pointer dangles from
    // here on.
    delete client;
    EXPECT_FALSE(http->AnswerLast(FakeHttp::Reply(QStringLiteral("迟到"))));
}

TEST(ChatClientLog, BodyIsMaskedAndCut) {
    const QByteArray body = "{\"error\":\"bad key sk-secret\",\"pad\":\"" + QByteArray(300, 'p') + "\"}";
    const QString logged = APIManager::LoggableBody(body, QStringLiteral("sk-secret"));
    EXPECT_FALSE(logged.contains(QStringLiteral("sk-secret")));
    EXPECT_TRUE(logged.contains(QStringLiteral("bad key ***")));
    // The body is over 300 characters long, so this is the cut at work, with the mask counted in
    // the 200.
    EXPECT_EQ(logged.size(), 200);
    // Asterisks are removed in pairs, so the single one at the end stays.
    EXPECT_EQ(APIManager::FilterAsterisks(QStringLiteral("**粗**体*")), QStringLiteral("粗体*"));
}

TEST(ChatConfig, PlaceholderOrEmptyKeyDeletesTheSecret) {
    TestSupport::TestEngine engine;
    auto secrets = std::make_shared<TestSupport::FakeSecrets>();
    engine->SetService<Platform::Secrets>(secrets);
    // Reading with nothing stored gives the placeholder, which is why storing the placeholder has
    // to mean the same as storing nothing.
    EXPECT_EQ(Config::ApiKey(), ServiceKeys::PLACEHOLDER_KEY);
    Config::SetApiKey(QStringLiteral(" sk-1 "));
    EXPECT_EQ(secrets->values.value(ServiceKeys::API_KEY), QStringLiteral("sk-1"));
    Config::SetApiKey(ServiceKeys::PLACEHOLDER_KEY);
    EXPECT_FALSE(secrets->IsSet(ServiceKeys::API_KEY));
    Config::SetApiKey(QStringLiteral("sk-2"));
    Config::SetApiKey(QString());
    EXPECT_FALSE(secrets->IsSet(ServiceKeys::API_KEY));
    // The key must not turn up in the ordinary settings either, as it belongs in Secrets alone.
    EXPECT_FALSE(engine->Settings().HasKey(ServiceKeys::API_KEY));
}

} // namespace
