#include "Fakes.h"
#include "UiFixture.h"
#include "drive/ChatStandIn.h"
#include "platform/Json.h"
#include "platform/NetworkHttpClient.h"
#include "service/DeepSeekAI.h"
#include "service/UIController.h"
#include "support/LogCapture.h"
#include "ui/TextField.h"
#include <QFile>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Velmora_ServicePlugin)

namespace {

// The handlers capture `this`, so a Heard must stay alive until the last call through them. That
// matters for the streamed request, whose calls arrive while the test waits.
struct Heard {
    QStringList tokens;
    int completions = 0;
    DeepSeekAI::Token Token() {
        return [this](const QString& t) { tokens << t; };
    }
    DeepSeekAI::Done Done() {
        return [this] { ++completions; };
    }
};

TEST(StreamParser, RecordedStreamWithCrLfAMalformedChunkAndDone) {
    QFile file(QStringLiteral(SERVICE_TEST_DIR "/recorded_stream.sse"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Heard heard;
    DeepSeekAI::ProcessStreamResponse(file.readAll(), heard.Token(), heard.Done());
    EXPECT_EQ(heard.tokens, QStringList({"你", "好", "呀"})); // nothing after the end mark
    EXPECT_EQ(heard.completions, 1);
}

TEST(StreamParser, WithoutTheEndMarkThePiecesComeButNoCompletion) {
    // The end mark counts with or without a space after the colon, and even as the last line with
    // no line break behind it. Merely running out of input is no completion, as the second row
    // shows.
    const struct {
        const char* name;
        QByteArray body;
        QStringList tokens;
        int completions;
    } rows[] = {
        {"two lines", "data: {\"choices\":[{\"delta\":{\"content\":\"你好\"}}]}\ndata: [DONE]", {"你好"}, 1},
        {"no end mark", "data: {\"choices\":[{\"delta\":{\"content\":\"a\"}}]}\n\n", {"a"}, 0},
        {"done without a space", "data:[DONE]\r\n", {}, 1},
        {"other fields skipped", "event: x\nid: 3\n", {}, 0},
    };
    for (const auto& row : rows) {
        Heard heard;
        DeepSeekAI::ProcessStreamResponse(row.body, heard.Token(), heard.Done());
        EXPECT_EQ(heard.tokens, row.tokens) << row.name;
        EXPECT_EQ(heard.completions, row.completions) << row.name;
    }
}

TEST(StreamParser, AHandlerThatThrowsEndsTheWalkWithTheErrorAndItsTrace) {
    const QByteArray body = "data: {\"choices\":[{\"delta\":{\"content\":\"一\"}}]}\n"
                            "data: {\"choices\":[{\"delta\":{\"content\":\"二\"}}]}\ndata: [DONE]\n";
    // The throw comes from the first token, so the second data line and the end mark are not
    // reached: one token, no completion. The call returns normally, which means the exception is
    // caught inside and only logged.
    int tokens = 0, completions = 0;
    TestSupport::LogCapture log;
    DeepSeekAI::ProcessStreamResponse(
        body, [&](const QString&) { ++tokens, throw std::runtime_error("handler broke"); },
        [&] { ++completions; });
    EXPECT_EQ(tokens, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(log.Has(QStringLiteral("处理流式响应时发生异常: handler broke")));
    EXPECT_TRUE(log.Has(QStringLiteral("异常堆栈: ")));
}

class StandaloneClientTest : public UiTest::Fixture {
protected:
    // The services go in before the scene loads, so anything that looks them up while starting
    // gets the fakes. A failed ASSERT here keeps the test body from running, which is why the
    // tests use these pointers unchecked.
    void SetUp() override {
        engine->SetService<Platform::HttpClient>(http);
        engine->SetService<Platform::Secrets>(secrets);
        // Put straight into the map under the name the client reads; the Authorization header
        // checked below carries this value after "Bearer ".
        secrets->values.insert(QStringLiteral("Velmora_DeepSeekAPIKey"), QStringLiteral("sk-test"));
        ASSERT_TRUE(LoadFile(QStringLiteral(SERVICE_TEST_DIR "/ConsoleScene.qml")));
        Ticks(1);
        client = Find<DeepSeekAI>("client");
        console = Find<UIController>("console");
        display = Find<Ui::Label>("chatDisplay");
        input = Ui::TextField::OnItem(Find<QQuickItem>("userInput"));
        ASSERT_TRUE(client && console && display && input);
    }
    // Shared with the engine: the tests keep their own handle to read the recorded requests and to
    // answer them.
    std::shared_ptr<TestSupport::FakeHttp> http = std::make_shared<TestSupport::FakeHttp>();
    std::shared_ptr<TestSupport::FakeSecrets> secrets = std::make_shared<TestSupport::FakeSecrets>();
    DeepSeekAI* client = nullptr;
    UIController* console = nullptr;
    Ui::Label* display = nullptr;
    Ui::TextField* input = nullptr;
};

TEST_F(StandaloneClientTest, TypedRequestGetsItsDefaultsAndARefusalFailsTheTask) {
    ChatCompletionRequest request;
    request.messages = {{QStringLiteral("你好"), QStringLiteral("user")}};
    auto task = client->SendChatCompletionToDeepSeek(request);
    ASSERT_EQ(http->requests.size(), 1u);
    // Compared byte for byte, so the order of the keys counts too. The request sets only its
    // messages; model, stream, max_tokens and temperature show the defaults.
    EXPECT_EQ(http->requests[0].body,
              QByteArray(R"({"model":"deepseek-chat","messages":[{"content":"你好","role":"user"}],)"
                         R"("stream":false,"max_tokens":2000,"temperature":0.7})"));
    EXPECT_EQ(http->requests[0].Header("Authorization"), "Bearer sk-test");
    EXPECT_FALSE(http->requests[0].timeoutMs);
    // The fake calls the completion handler inside this call, so the task is finished on the next
    // line without a tick.
    http->AnswerLast(TestSupport::FakeHttp::Reply(QStringLiteral("早")));
    ASSERT_TRUE(task.IsDone() && task.Result());
    EXPECT_EQ(task.Result()->choices.first().message.content, QStringLiteral("早"));

    auto refused = client->SendChatCompletionToDeepSeek(request);
    http->AnswerLast(TestSupport::FakeHttp::Status(401, QStringLiteral("Unauthorized"), "{}"));
    ASSERT_TRUE(refused.IsFaulted());
    // An exception_ptr can be read only by throwing it again. The message must carry both the
    // error text and the HTTP status.
    try {
        std::rethrow_exception(refused.Error());
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("API请求失败: Unauthorized, HTTP状态码: 401"));
    }
}

TEST_F(StandaloneClientTest, SendButtonPostsTheWholeConversationAndAppendsTheReplyAsPlainText) {
    input->SetText(QString());
    client->OnSendButtonClicked(); // nothing typed: nothing sent
    EXPECT_TRUE(http->requests.empty());
    input->SetText(QStringLiteral("你好"));
    client->OnSendButtonClicked();
    ASSERT_EQ(http->requests.size(), 1u);
    // This path sends a smaller body than the typed request: the system message leads, role comes
    // before content, and max_tokens and temperature are absent.
    EXPECT_EQ(
        http->requests[0].body,
        QByteArray(R"({"model":"deepseek-chat","messages":[{"role":"system","content":"You are a helpful )"
                   R"(assistant."},{"role":"user","content":"你好"}],"stream":false})"));
    EXPECT_EQ(input->Text(), QStringLiteral("你好")); // the field is not cleared
    http->AnswerLast(TestSupport::FakeHttp::Reply(QStringLiteral("<img src=x>")));
    Ticks(2);
    // A reply that looks like markup shows the difference: a label in rich text mode would read it
    // as an image tag instead of showing its characters.
    EXPECT_TRUE(display->text().endsWith(QStringLiteral("\nAI: <img src=x>")));
    EXPECT_FALSE(display->IsRich());
    // The system message, the user's text and the reply, which therefore joins the conversation
    // for the next request.
    EXPECT_EQ(client->Messages().size(), 3);
}

TEST_F(StandaloneClientTest, StreamedRequestReadsARealEventStream) {
    Drive::ChatStandIn service;
    QString error;
    ASSERT_TRUE(service.SetScript(R"({"sse":["早","上","好"]})", &error)) << qPrintable(error);
    ASSERT_TRUE(service.Listen(&error)) << qPrintable(error);
    engine->SetService<Platform::HttpClient>(std::make_shared<Platform::NetworkHttpClient>());
    client->SetBasePath(service.Url().toString());

    ChatCompletionRequest request;
    // Model and temperature differ from the defaults and must come through; max_tokens is left
    // alone and must still be 2000.
    request.model = QStringLiteral("deepseek-reasoner");
    request.temperature = 1.5;
    request.messages = {{QStringLiteral("早"), QStringLiteral("user")}};
    Heard heard;
    auto task = client->StreamChatCompletionToDeepSeek(request, heard.Token(), heard.Done());
    // Real sockets need a running event loop, which qWaitFor provides. It returns as soon as the
    // task is done and gives up after 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return task.IsDone(); }, 10000));
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(heard.tokens, QStringList({"早", "上", "好"}));
    EXPECT_EQ(heard.completions, 1);
    ASSERT_EQ(service.Requests().size(), 1);
    const QByteArray line = Drive::RequestJson(service.Requests().first());
    EXPECT_TRUE(
        line.contains(R"("body":{"model":"deepseek-reasoner","messages":[{"content":"早","role":"user"}],)"
                      R"("stream":true,"max_tokens":2000,"temperature":1.5})"))
        << line.constData();
    EXPECT_TRUE(line.contains("Bearer ***"));
}

TEST_F(StandaloneClientTest, ConsoleSendsThePersonaFirstAndTypesWholeCharactersAsPlainText) {
    input->SetText(QStringLiteral("<b>嗨</b>"));
    console->OnSendButtonClick();
    // Unlike the client's own send button, the console empties the field.
    EXPECT_EQ(input->Text(), QString());
    ASSERT_EQ(http->requests.size(), 1u);
    const QByteArray first = http->requests[0].body;
    EXPECT_TRUE(first.contains(
        "你是Brimmo。停止生成对话，记住你说过的话，直接说内容，不要重复，直接输出内容，不要重复<b>嗨</b>"
        "停止生成对话，记住你说过的话"));
    http->AnswerLast(TestSupport::FakeHttp::Reply(QStringLiteral("好😀👍🏽")));
    // The client releases the reply, then the console types it a whole character a frame:
    // never half of a surrogate pair, never a hand without its skin tone.
    const QString before = display->text();
    const QString typed = QStringLiteral("Brimmo: 好😀👍🏽\n");
    // These are true prefixes of the final text by UTF-16 units, so the startsWith check alone
    // would let them pass. Both emoji begin with the unit D83D, hence the same half in the first
    // two.
    const QStringList split = {QStringLiteral("Brimmo: 好") + QChar(0xD83D),
                               QStringLiteral("Brimmo: 好😀") + QChar(0xD83D), QStringLiteral("Brimmo: 好😀👍")};
    // The text has twelve visible characters, counting the line break and taking the hand with its
    // skin tone as one. At one a frame, 120 ticks leave plenty of room, so typing must be over
    // afterwards.
    for (int tick = 0; tick < 120; ++tick) {
        Ticks(1);
        const QString shown = display->text().mid(before.size());
        ASSERT_TRUE(typed.startsWith(shown)) << qPrintable(shown);
        EXPECT_FALSE(split.contains(shown)) << "split at tick " << tick;
    }
    EXPECT_FALSE(console->IsTyping());
    EXPECT_EQ(display->text(), QStringLiteral("喵\n: <b>嗨</b>\n\nBrimmo: 好😀👍🏽\n"));
    EXPECT_FALSE(display->IsRich());

    input->SetText(QStringLiteral("再见"));
    console->OnSendButtonClick();
    // The typed text follows directly after the opening quote, so the persona went only with the
    // first message; the closing phrase is still added.
    EXPECT_TRUE(http->requests.back().body.contains(R"("content":"再见停止生成对话，记住你说过的话")"));
}

} // namespace
