/*
 * Exercises a scripted chat-completions server with real HTTP requests on 127.0.0.1. Start loads a
 * script of one JSON object per line and opens the port; Post then sends one request and returns
 * what came back. A POST takes the next scripted answer, so the posts in a test must follow the
 * order of the script lines. The service also records the requests it answers, which the tests
 * read back afterwards. The last test feeds bad scripts to SetScript alone and opens no port.
 */
#include "drive/ChatStandIn.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Exchange {
    // Stays 0 when no HTTP status line arrived, since toInt() on a missing attribute gives 0. That
    // is how a dropped connection shows here.
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray contentType;
    QByteArray body;
    qint64 ms = 0;
};

// One POST over the loopback socket, as the app's client sends it.
Exchange Post(QNetworkAccessManager& net, const QUrl& url, const QByteArray& body = R"({"model":"m"})",
              const QByteArray& verb = "POST") {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("Authorization", "Bearer sk-secret-123");
    QElapsedTimer clock;
    clock.start();
    QNetworkReply* reply = net.sendCustomRequest(request, verb, body);
    // A nested event loop turns the asynchronous reply into a plain return value. The timer ends
    // the wait after 10 s if the reply never finishes. The loop is the timer's context object, so
    // a timer still pending when Post returns cannot fire into a dead loop.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    loop.exec();
    Exchange out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.error = reply->error();
    out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    out.body = reply->readAll();
    // Read after the body, so it spans the whole exchange, including a scripted delay.
    out.ms = clock.elapsed();
    reply->deleteLater();
    return out;
}

// GoogleTest builds a new fixture for each test, so the script position and the recorded requests
// start afresh.
class ChatStandInTest : public testing::Test {
protected:
    // The return type is void because ASSERT_TRUE needs it. The script goes in before Listen, so
    // the answers are ready when the port opens.
    void Start(const QByteArray& script) {
        QString error;
        ASSERT_TRUE(service.SetScript(script, &error)) << qPrintable(error);
        ASSERT_TRUE(service.Listen(&error)) << qPrintable(error);
    }
    Drive::ChatStandIn service;
    QNetworkAccessManager net;
};

// Seven scripted answers meet eight counted posts: reply, 401, raw, refuse, x, y, z, then 500
// because the script is used up. The blank script line takes no turn.
TEST_F(ChatStandInTest, AnswersEachKindInOrderThen500) {
    Start(R"({"reply":"你好，\"朋友\""}
{"status":401,"body":"{\"error\":\"bad key\"}"}

{"raw":"not json"}
{"refuse":true}
{"reply":"x"}
{"reply":"y"}
{"reply":"z"}
)");
    EXPECT_EQ(service.Url().toString(),
              QStringLiteral("http://127.0.0.1:%1/v1/chat/completions").arg(service.Port()));

    const Exchange reply = Post(net, service.Url());
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.contentType.startsWith("application/json"));
    // Indexing a missing key or a wrong type in Qt's JSON gives an undefined value, so a malformed
    // body ends in a failed comparison and not in a crash.
    const QJsonObject message = QJsonDocument::fromJson(reply.body)["choices"][0]["message"].toObject();
    EXPECT_EQ(message["role"].toString(), QStringLiteral("assistant"));
    EXPECT_EQ(message["content"].toString(), QStringLiteral("你好，\"朋友\""));

    const Exchange refused = Post(net, service.Url());
    EXPECT_EQ(refused.status, 401);
    // The scripted body is a JSON string: its escapes are undone once and the result is sent as it
    // stands.
    EXPECT_EQ(refused.body, R"({"error":"bad key"})");

    const Exchange raw = Post(net, service.Url());
    EXPECT_EQ(raw.status, 200);
    EXPECT_EQ(raw.body, "not json");

    const Exchange closed = Post(net, service.Url());
    EXPECT_EQ(closed.status, 0);
    EXPECT_EQ(closed.error, QNetworkReply::RemoteHostClosedError);
    // Four of the seven answers are gone: reply, 401, raw and refuse. A resend that took an answer
    // would leave 2 here and shift the posts below.
    EXPECT_EQ(service.Remaining(), 3) << "the client's own resend of a refused request takes no answer";
    // A body unlike the refused one keeps the next posts distinct from a resend of it.
    const QByteArray another = R"({"model":"other"})";
    EXPECT_EQ(
        QJsonDocument::fromJson(Post(net, service.Url(), another).body)["choices"][0]["message"]["content"],
        QStringLiteral("x"));
    Post(net, service.Url(), another);
    Post(net, service.Url(), another);

    const Exchange exhausted = Post(net, service.Url());
    EXPECT_EQ(exhausted.status, 500);
    EXPECT_EQ(service.Requests().size(), 8) << "each answered request is recorded once";
}

// Each piece becomes one event closed by an empty line, and the [DONE] event follows the last
// piece. The comparison covers the whole body, so the CRLF line ends and the order of the JSON
// keys count too.
TEST_F(ChatStandInTest, StreamsServerSentEventsEndingWithDone) {
    Start(R"({"sse":["piece 1","第二"]})");
    const Exchange stream = Post(net, service.Url());
    EXPECT_EQ(stream.status, 200);
    EXPECT_TRUE(stream.contentType.startsWith("text/event-stream"));
    EXPECT_EQ(QString::fromUtf8(stream.body),
              QStringLiteral("data: {\"choices\":[{\"index\":0,\"delta\":{\"content\":\"piece 1\"}}]}\r\n\r\n"
                             "data: {\"choices\":[{\"index\":0,\"delta\":{\"content\":\"第二\"}}]}\r\n\r\n"
                             "data: [DONE]\r\n\r\n"));
}

TEST_F(ChatStandInTest, DelaysAnAnswerInRealTime) {
    Start(R"({"delay":0.3,"reply":"late"})");
    const Exchange late = Post(net, service.Url());
    EXPECT_EQ(late.status, 200);
    // The delay is 300 ms and the bound leaves 10 ms for timer rounding. There is no upper bound,
    // as a busy machine may add any amount.
    EXPECT_GE(late.ms, 290);
}

TEST_F(ChatStandInTest, RecordsRequestsAndPrintsThemWithTheKeyMasked) {
    Start(R"({"reply":"a"})");
    Post(net, service.Url(), R"({"model":"deepseek-chat","messages":[{"role":"user","content":"嗨"}]})");
    // The only answer is already spent, so 405 and not 500 shows that the verb is judged before
    // the script is consulted. The request is recorded all the same.
    EXPECT_EQ(Post(net, service.Url(), "ping", "GET").status, 405);
    ASSERT_EQ(service.Requests().size(), 2);
    const Drive::RecordedRequest& first = service.Requests()[0];
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.path, "/v1/chat/completions");
    // The record keeps the header as it was sent; the masking happens in RequestJson.
    EXPECT_TRUE(first.headers.contains({"Authorization", "Bearer sk-secret-123"}));
    EXPECT_EQ(service.Remaining(), 0) << "a GET takes no scripted answer";

    const QByteArray line = Drive::RequestJson(first);
    EXPECT_FALSE(line.contains("sk-secret")) << line.constData();
    EXPECT_FALSE(line.contains('\n'));
    const QJsonObject printed = QJsonDocument::fromJson(line).object();
    EXPECT_EQ(printed["method"].toString(), QStringLiteral("POST"));
    EXPECT_EQ(printed["headers"]["Authorization"].toString(), QStringLiteral("Bearer ***"));
    EXPECT_FALSE(printed["headers"].toObject().contains(QStringLiteral("Host")));
    EXPECT_EQ(printed["body"]["messages"][0]["content"].toString(), QStringLiteral("嗨"));
    // A body that is not JSON is printed as a string, while the JSON body above was nested as an
    // object.
    EXPECT_EQ(QJsonDocument::fromJson(Drive::RequestJson(service.Requests()[1]))["body"].toString(),
              QStringLiteral("ping"));
}

TEST(ChatStandInScript, BadLinesAreRejectedWithTheirNumber) {
    struct Row {
        const char* script;
        const char* reason;
    };
    const Row rows[] = {
        {"{\"reply\":\"a\"}\nnot json", "line 2"}, {"[1,2]", "not a JSON object"},
        {R"({"say":"a"})", "expected reply"},      {R"({"sse":["a",3]})", "each sse piece"},
        {R"({"status":99})", "status must be"},    {R"({"reply":"a","delay":-1})", "delay not negative"},
    };
    for (const Row& row : rows) {
        Drive::ChatStandIn service;
        QString error;
        EXPECT_FALSE(service.SetScript(row.script, &error)) << row.script;
        EXPECT_TRUE(error.contains(QString::fromLatin1(row.reason))) << qPrintable(error);
    }
}

} // namespace
