/*
 * Runs NetworkHttpClient against a small server on loopback, with both ends on the test's own
 * thread. Neither side moves until the event loop turns, so a test posts, then spins the loop in
 * WaitUntil until its callback has filled a local variable. What holds right after Post, before
 * any wait, is thus known exactly. The server records each complete request, which lets tests
 * check what was sent as well as what came back.
 */
#include "platform/NetworkHttpClient.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using Platform::HttpResponse;
using Platform::NetworkHttpClient;

namespace {

// Turns the event loop until the condition holds or the time is up. The condition is asked before
// the first turn, so one that already holds costs nothing.
bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents returns at once when nothing is pending; the short sleep keeps the loop
        // from taking a whole core.
        QThread::msleep(1);
    }
    // Asked once more, so a condition met in the last turn counts although the deadline has
    // passed.
    return done();
}

/// A small HTTP server on loopback. Paths: /status/N answers N with the body "body N";
/// /hang reads the request and never answers; /stream sends one piece, then another later;
/// /drip sends its head, then a blank every 50 ms for ever.
class LoopbackServer {
public:
    // A server passed in stays the caller's; without one, the plain member is used. The TLS test
    // passes its own, already configured.
    explicit LoopbackServer(QTcpServer* s = nullptr)
        : server(s ? s : &plain) {
        // Port 0 lets the system choose a free port, so tests running side by side don't clash.
        // Url reads the chosen port back.
        EXPECT_TRUE(server->listen(QHostAddress::LocalHost, 0));
        QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = server->nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
            }
        });
    }
    QUrl Url(const QString& path, const char* scheme = "http") const {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                        .arg(QLatin1String(scheme))
                        .arg(server->serverPort())
                        .arg(path));
    }

    QList<QByteArray> requests;
    int connections = 0;
    // Set just before the second piece is written, so a client that reads false here can't have
    // received that piece yet.
    bool secondPieceSent = false;

private:
    // TCP may deliver a request in any portions. Each call adds what has arrived and returns until
    // the head and the announced body are complete; only then is the request recorded and
    // answered.
    void Read(QTcpSocket* socket) {
        QByteArray& buffer = buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        // Stays 0 for a request without the header. The 15 below is the length of
        // "content-length:", and trimmed drops the blank before the number and the carriage return
        // that splitting at the newline leaves behind.
        qsizetype length = 0;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toInt();
        // The 4 counts the blank line's "\r\n\r\n". With a head of 100 bytes and the body "{}",
        // the request is complete at 106 bytes.
        if (buffer.size() < end + 4 + length)
            return;
        // Recorded before the path is looked at, so requests to /hang are counted too; one test
        // waits for exactly that.
        requests.append(buffer);
        // The second word of the request line: "POST /stream HTTP/1.1" gives "/stream".
        const QByteArray path = head.split(' ').value(1);
        // A path that matches no branch, /hang among them, gets no answer and its socket stays
        // open.
        if (path.startsWith("/status/")) {
            // "/status/404" without its first 8 characters is "404", which makes the body "body
            // 404" and the Content-Length 8.
            const QByteArray status = path.mid(8);
            const QByteArray body = "body " + status;
            socket->write("HTTP/1.1 " + status + " X\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body);
            // Closes only after the bytes still waiting have been written, so the answer isn't cut
            // off.
            socket->disconnectFromHost();
        } else if (path == "/stream") {
            // No Content-Length is given, so the body lasts until the connection closes.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n"
                          "data: one\n\n");
            // The pause lets the loop deliver the first piece by itself. The socket is the timer's
            // context, so nothing is written if the client has gone by then.
            QTimer::singleShot(150, socket, [this, socket] {
                secondPieceSent = true;
                socket->write("data: two\n\n");
                socket->disconnectFromHost();
            });
        } else if (path == "/drip") {
            // Announces 100000 bytes but sends one every 50 ms, which would take 5000 seconds. The
            // answer can't complete within a test.
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n");
            // The socket owns the timer, so the drip stops when the socket is deleted.
            auto* drip = new QTimer(socket);
            QObject::connect(drip, &QTimer::timeout, socket, [socket] { socket->write(" "); });
            drip->start(50);
        }
    }

    QTcpServer plain;
    QTcpServer* server;
    QHash<QTcpSocket*, QByteArray> buffers;
};

TEST(Http, StatusCodesComeBackWithTheirBodyWhileSeveralAreInFlight) {
    LoopbackServer server;
    NetworkHttpClient client;
    QObject owner;
    QHash<int, HttpResponse> got;
    const QList<int> statuses{200, 401, 404, 429, 500, 503};
    for (const int status : statuses)
        EXPECT_NE(client.Post(&owner, server.Url(QStringLiteral("/status/%1").arg(status)),
                              QStringLiteral("{\"q\":\"你好\"}").toUtf8(),
                              {{"Authorization", "Bearer sk-test"}}, 5000,
                              [&, status](const HttpResponse& r) { got[status] = r; }),
                  0u);
    // The loop hasn't turned since the posts, so no request can have finished yet.
    EXPECT_EQ(client.InFlight(), statuses.size());
    ASSERT_TRUE(WaitUntil([&] { return got.size() == statuses.size(); }));
    EXPECT_EQ(client.InFlight(), 0);
    for (const int status : statuses) {
        EXPECT_EQ(got[status].status, status);
        EXPECT_EQ(got[status].body, "body " + QByteArray::number(status));
        EXPECT_TRUE(got[status].TransportOk()) << status << " " << got[status].error.toStdString();
        // An error status is still a delivered answer: 401 or 503 has TransportOk true and Success
        // false.
        EXPECT_EQ(got[status].Success(), status == 200);
    }
    ASSERT_EQ(server.requests.size(), statuses.size());
    // The requests travel on separate connections and may arrive in any order, so the status in
    // the path isn't checked. Headers and body are the same for all of them.
    const QByteArray& sent = server.requests.first();
    EXPECT_TRUE(sent.startsWith("POST /status/"));
    EXPECT_TRUE(sent.contains("Authorization: Bearer sk-test\r\n"));
    EXPECT_TRUE(sent.contains("Content-Type: application/json"));
    EXPECT_TRUE(sent.endsWith(QStringLiteral("{\"q\":\"你好\"}").toUtf8()));
}

TEST(Http, ARefusedConnectionSaysConnection) {
    // Listening and closing again yields a port number that was free a moment ago and has no
    // listener now.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    NetworkHttpClient client;
    std::optional<HttpResponse> got;
    client.Post(nullptr, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), "{}", {}, 5000,
                [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(WaitUntil([&] { return got.has_value(); }));
    // Status 0 means that no HTTP answer came; the cause is in the error text.
    EXPECT_EQ(got->status, 0);
    EXPECT_TRUE(got->error.contains(QLatin1String("connection"))) << got->error.toStdString();
}

TEST(Http, ASilentServerTimesOut) {
    LoopbackServer server;
    NetworkHttpClient client;
    std::optional<HttpResponse> got;
    client.Post(nullptr, server.Url(QStringLiteral("/hang")), "{}", {}, 200,
                [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(WaitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->status, 0);
    EXPECT_TRUE(got->error.contains(QLatin1String("timeout"))) << got->error.toStdString();
}

TEST(Http, AServerThatDripsBytesStillTimesOutAtTheTotalTime) {
    LoopbackServer server;
    NetworkHttpClient client;
    std::optional<HttpResponse> got;
    QElapsedTimer took;
    took.start();
    // A byte every 50 ms would keep restarting a limit on silence, so only a limit on the whole
    // request can end this one after 600 ms.
    client.Post(nullptr, server.Url(QStringLiteral("/drip")), "{}", {}, 600,
                [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(WaitUntil([&] { return got.has_value(); }, 5000)) << "the drip kept the request open";
    // The lower bound allows 50 ms for coarse timers. The upper one lies well below the 5 seconds
    // of the wait, so late ends are caught.
    EXPECT_GE(took.elapsed(), 550);
    EXPECT_LT(took.elapsed(), 3000);
    EXPECT_TRUE(got->error.contains(QLatin1String("timeout"))) << got->error.toStdString();
    EXPECT_EQ(client.InFlight(), 0);
}

TEST(Http, ARequestEndsWithItsOwnerAndNeverCallsBack) {
    LoopbackServer server;
    NetworkHttpClient client;
    bool called = false;
    auto owner = std::make_unique<QObject>();
    // Neither request has a time limit, so only the end of the owner or the call to Abort can
    // finish them.
    client.Post(owner.get(), server.Url(QStringLiteral("/hang")), "{}", {}, std::nullopt,
                [&](const HttpResponse&) { called = true; });
    const quint64 aborted = client.Post(nullptr, server.Url(QStringLiteral("/hang")), "{}", {}, std::nullopt,
                                        [&](const HttpResponse&) { called = true; });
    // Both requests must have reached the server first; otherwise the test would only cover
    // requests that were never sent.
    ASSERT_TRUE(WaitUntil([&] { return server.requests.size() == 2; }));
    owner.reset();
    client.Abort(aborted);
    EXPECT_EQ(client.InFlight(), 0);
    // The condition can't come true, so this just turns the loop for 100 ms and gives a late
    // callback the chance to show itself.
    WaitUntil([] { return false; }, 100);
    EXPECT_FALSE(called);
}

TEST(Http, OnlyHttpsOrLoopbackHttpIsAllowed) {
    // Plain http is accepted for 127.x.x.x, ::1 and localhost in any case. Names that merely begin
    // with such a text, like 127.0.0.1.example.com, are ordinary remote hosts and are refused, as
    // is a private network address.
    struct Row {
        const char* url;
        bool allowed;
    };
    for (const Row& row :
         {Row{"https://api.example.com/v1/chat", true}, Row{"http://127.0.0.1:8080/", true},
          Row{"http://127.8.9.1/", true}, Row{"http://[::1]:99/", true}, Row{"http://LocalHost/", true},
          Row{"http://api.example.com/", false}, Row{"http://192.168.1.2/", false},
          Row{"http://localhost.example.com/", false}, Row{"http://127.0.0.1.example.com/", false},
          Row{"ftp://127.0.0.1/", false}, Row{"file:///etc/passwd", false}, Row{"https:///nohost", false}})
        EXPECT_EQ(Platform::HttpClient::IsAllowedUrl(QUrl(QString::fromLatin1(row.url))), row.allowed)
            << row.url;

    NetworkHttpClient client;
    std::optional<HttpResponse> got;
    EXPECT_EQ(client.Post(nullptr, QUrl(QStringLiteral("http://api.example.com/")), "{}", {}, 1000,
                          [&](const HttpResponse& r) { got = r; }),
              0u);
    // No wait comes before this check: a refused URL calls back from within Post, which then
    // returns 0 instead of an id. Callers must be ready for a callback before they have the return
    // value.
    ASSERT_TRUE(got.has_value()) << "refused at once";
    EXPECT_EQ(client.InFlight(), 0) << "nothing sent";
    EXPECT_FALSE(got->TransportOk());
}

TEST(Http, StreamingHandsOverEachPieceAsItArrives) {
    LoopbackServer server;
    NetworkHttpClient client;
    QList<QByteArray> pieces;
    bool firstBeforeSecondSent = false;
    std::optional<HttpResponse> got;
    client.PostStreaming(
        nullptr, server.Url(QStringLiteral("/stream")), "{}", {}, 5000,
        [&](const QByteArray& piece) {
            // Only the first piece is compared with the server's flag; it must arrive while the
            // second is still unsent, which a client that collected the whole body first would
            // fail.
            if (pieces.isEmpty())
                firstBeforeSecondSent = !server.secondPieceSent;
            pieces.append(piece);
        },
        [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(WaitUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(firstBeforeSecondSent);
    // The network may split the data further, so the count is a minimum and the joined text is
    // what has to match.
    EXPECT_GE(pieces.size(), 2);
    EXPECT_EQ(pieces.join(), QByteArray("data: one\n\ndata: two\n\n"));
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, pieces.join());
}

TEST(Http, AnUntrustedCertificateFailsTheHandshake) {
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        GTEST_SKIP() << "openssl is missing";
    QTemporaryDir dir;
    const QString keyPath = dir.filePath(QStringLiteral("key.pem")),
                  certPath = dir.filePath(QStringLiteral("cert.pem"));
    QProcess make;
    // Makes a self-signed certificate, valid for one day, that no authority known to the client
    // vouches for.
    make.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                         QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                         QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                         QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certPath});
    ASSERT_TRUE(make.waitForFinished(30000) && make.exitCode() == 0)
        << make.readAllStandardError().toStdString();
    QFile keyFile(keyPath), certFile(certPath);
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly));

    QSslServer tls;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(QSslCertificate(certFile.readAll()));
    config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    tls.setSslConfiguration(config);
    LoopbackServer server(&tls);
    NetworkHttpClient client;
    std::optional<HttpResponse> got;
    // The path would answer 200, so a client that accepted the certificate would be noticed.
    client.Post(nullptr, server.Url(QStringLiteral("/status/200"), "https"), "{}", {}, 5000,
                [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(WaitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->status, 0);
    EXPECT_TRUE(got->error.contains(QLatin1String("SSL"))) << got->error.toStdString();
    EXPECT_TRUE(server.requests.isEmpty()) << "nothing reached the server";
}

TEST(Http, EveryTransportErrorHoldsItsClassifyingWord) {
    using E = QNetworkReply;
    // SslHandshakeFailedError has two rows because its text must hold both words. A cancelled
    // operation must read as a timeout.
    struct Row {
        E::NetworkError error;
        const char* word;
    };
    for (const Row& row :
         {Row{E::HostNotFoundError, "DNS"}, Row{E::ConnectionRefusedError, "connection"},
          Row{E::RemoteHostClosedError, "connection"}, Row{E::TemporaryNetworkFailureError, "connection"},
          Row{E::UnknownNetworkError, "connection"}, Row{E::SslHandshakeFailedError, "SSL"},
          Row{E::SslHandshakeFailedError, "certificate"}, Row{E::TimeoutError, "timeout"},
          Row{E::OperationCanceledError, "timeout"}, Row{E::ProxyConnectionRefusedError, "connection"}})
        EXPECT_TRUE(NetworkHttpClient::ErrorText(row.error, QStringLiteral("detail"))
                        .contains(QLatin1String(row.word)))
            << int(row.error) << " " << row.word;
}

} // namespace
