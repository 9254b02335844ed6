#include "platform/PlatformStandIn.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "support/RowName.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Platform::AccountResult;
using Platform::PlatformStandIn;

class PlatformStandInTest : public ::testing::Test {
protected:
    PlatformStandInTest()
        : clock(QDateTime(QDate(2026, 2, 14), QTime(9, 0))) {}

    std::unique_ptr<PlatformStandIn> Make(const char* script = "{}") {
        auto parsed = PlatformStandIn::ParseScript(script, nullptr);
        // Not fatal: a script that fails to parse is reported with its text, and the empty script
        // below lets the function still return an object.
        EXPECT_TRUE(parsed) << script;
        return std::make_unique<PlatformStandIn>(StatePath(), clock,
                                                 parsed.value_or(PlatformStandIn::Script{}));
    }
    QString StatePath() const { return QDir(dir.path()).filePath(QStringLiteral("platform_standin.json")); }
    // One logic tick of the host: the clock moves, then the due results are handed out.
    void Tick(PlatformStandIn& p, double seconds = 1.0 / 60) {
        // The order matters: delivering before the clock moves would hand a result out one tick
        // late.
        clock.Advance(seconds);
        p.Deliver();
    }
    void Run(PlatformStandIn& p, double seconds) {
        // The half rounds to the nearest tick, because a product such as 0.1 * 60 may fall just
        // under 6 and be cut to 5. For 0.45 seconds this gives int(27.5) = 27 ticks.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i)
            Tick(p);
    }

    QTemporaryDir dir;
    Platform::Clock clock;
};

TEST_F(PlatformStandInTest, ResultsComeLaterNeverInsideTheCall) {
    auto p = Make();
    std::optional<AccountResult> account;
    std::vector<int> codes;
    p->SetComplianceCallback([&](int code, const QString&) { codes.push_back(code); });
    p->CurrentAccount([&](const AccountResult& r) { account = r; });
    // Even a result with no noticeable delay must wait for the clock to move, so callers never see
    // their callback run inside the call or in the same tick.
    p->Deliver(); // the same tick: nothing yet
    EXPECT_FALSE(account);
    Tick(*p);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->kind, AccountResult::Kind::Account);
    EXPECT_EQ(account->account, PlatformStandIn::DefaultAccount());
    EXPECT_EQ(account->account.displayName, QStringLiteral("测试账号"));

    p->StartCompliance(QStringLiteral("u-test"));
    // Brackets the default delay: silent after 27 ticks, answered by 33, which puts it between
    // 0.45 and 0.55 seconds.
    Run(*p, 0.45);
    EXPECT_TRUE(codes.empty());
    Run(*p, 0.1);
    EXPECT_EQ(codes, std::vector<int>{500});
}

TEST_F(PlatformStandInTest, LoginPersistsTheAccountAndLogoutClearsIt) {
    {
        auto p = Make(R"({"account": null, "logins": [{"account": "小林"}]})");
        std::optional<AccountResult> login;
        p->Login({QStringLiteral("basic_info")}, [&](const AccountResult& r) { login = r; });
        Tick(*p);
        ASSERT_TRUE(login);
        EXPECT_EQ(login->account.displayName, QStringLiteral("小林"));
    }
    {
        auto p = Make(R"({"account": null})"); // the stored state wins over a fresh device's
        std::optional<AccountResult> account;
        p->CurrentAccount([&](const AccountResult& r) { account = r; });
        Tick(*p);
        ASSERT_EQ(account->kind, AccountResult::Kind::Account);
        EXPECT_EQ(account->account.unionId, QStringLiteral("u-小林"));
        p->Logout();
    }
    // The default script would sign in the default account on a fresh device. Getting None
    // therefore shows that the logout itself was stored, not just that the state was missing.
    auto p = Make();
    std::optional<AccountResult> account;
    p->CurrentAccount([&](const AccountResult& r) { account = r; });
    Tick(*p);
    EXPECT_EQ(account->kind, AccountResult::Kind::None);
}

TEST_F(PlatformStandInTest, UnreadableStateIsSetAsideAndTheDeviceStartsFresh) {
    ASSERT_TRUE(Platform::Files::WriteAtomic(StatePath(), "{not json"));
    auto p = Make();
    EXPECT_EQ(p->SignedIn(), PlatformStandIn::DefaultAccount());
    const QStringList aside =
        QDir(dir.path()).entryList({QStringLiteral("platform_standin.json.unreadable-*")});
    ASSERT_EQ(aside.size(), 1);
    // The copy has to keep the exact bytes, so that the broken state can still be examined.
    EXPECT_EQ(Platform::Files::Read(QDir(dir.path()).filePath(aside[0])), QByteArray("{not json"));
}

TEST_F(PlatformStandInTest, ScriptedStartupsLoginsAnswersAndUnsolicitedResults) {
    // Lists are used up one entry per call, in order. In the compliance list, null means the call
    // gets no answer at all.
    auto p = Make(R"({"startup": ["ok", {"error": "second start refused"}],
        "logins": ["cancel", "none", {"error": "network"}],
        "compliance": [{"code": 1030, "message": "night"}, null],
        "unsolicited": [{"at": 2, "code": 1050, "message": "time is up"}],
        "delays": {"login": 0.5, "compliance": 0}})");
    QString error;
    EXPECT_TRUE(p->Start({}, {}, {}, &error));
    EXPECT_FALSE(p->Start({}, {}, {}, &error));
    EXPECT_EQ(error, QStringLiteral("second start refused"));
    EXPECT_TRUE(p->IsStarted()); // the first start stands

    std::vector<AccountResult::Kind> logins;
    for (int i = 0; i < 3; ++i)
        p->Login({}, [&](const AccountResult& r) { logins.push_back(r.kind); });
    // All three logins are asked for at the same moment with a delay of 0.5 seconds, or 30 ticks.
    // None has arrived after 24 ticks; all have after 36, in the order of the calls.
    Run(*p, 0.4);
    EXPECT_TRUE(logins.empty());
    Run(*p, 0.2);
    EXPECT_EQ(logins, (std::vector{AccountResult::Kind::Cancelled, AccountResult::Kind::None,
                                   AccountResult::Kind::Error}));

    std::vector<std::pair<int, QString>> results;
    p->SetComplianceCallback([&](int code, const QString& m) { results.emplace_back(code, m); });
    p->StartCompliance(QStringLiteral("a"));
    p->StartCompliance(QStringLiteral("b")); // scripted to never answer
    // Brings the clock to 0.6 + 1.5 = 2.1 seconds, just past the unsolicited result set for 2. The
    // callback was set at 0.6, in time to receive it, and the answer for the first user comes
    // before it.
    Run(*p, 1.5);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], std::pair(1030, QStringLiteral("night")));
    EXPECT_EQ(results[1], std::pair(1050, QStringLiteral("time is up")));
}

TEST_F(PlatformStandInTest, CredentialsAreRecordedOnlyAsSetOrUnsetAndNeverLogged) {
    // The message handler is a plain function pointer and can capture nothing, so the lines go to
    // a static list. It is cleared because it outlives a single run of the test.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& line) { logged.append(line); });
    // Made after the handler is installed, so lines logged during construction are caught too.
    auto p = Make(R"({"requireCredentials": true})");
    Platform::PlatformCoreOptions core;
    core.clientId = QStringLiteral("abcdefghij01234567");
    QString error;
    EXPECT_FALSE(p->Start(core, {}, {}, &error)); // the token is missing
    core.clientToken = QStringLiteral("TOKEN0123456789TOKEN0123456789TOKEN01234");
    EXPECT_TRUE(p->Start(core, {}, {}, &error));
    // The refused start is recorded as well, and its entry shows which credential was unset.
    ASSERT_EQ(p->Calls().size(), 2);
    EXPECT_TRUE(p->Calls()[0].contains(R"("clientId":"set","clientToken":"unset")"));
    EXPECT_TRUE(p->Calls()[1].contains(R"("clientId":"set","clientToken":"set")"));
    p->SetComplianceCallback([](int, const QString&) {});
    p->StartCompliance(QStringLiteral("u-test"));
    Run(*p, 1);
    // The handler is process-wide and is put back before the checks on what it gathered.
    qInstallMessageHandler(previous);
    for (const QByteArray& call : p->Calls()) {
        // Searching for just the beginning of each value also catches one that was recorded
        // shortened.
        EXPECT_FALSE(call.contains("TOKEN0123")) << call.constData();
        EXPECT_FALSE(call.contains("abcdefghij")) << call.constData();
    }
    for (const QString& line : std::as_const(logged))
        EXPECT_FALSE(line.contains(QLatin1String("TOKEN0123"))) << line.toStdString();
}

struct BadScript {
    const char* name;
    const char* script;
    // A fragment of the expected message, not the whole. Rewording an error in the parser means
    // changing it here too.
    const char* reason;
};
VELMORA_ROW_PRINTS_ITS_NAME(BadScript)

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, IsRefusedWithItsReason) {
    QString error;
    EXPECT_FALSE(PlatformStandIn::ParseScript(GetParam().script, &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().reason))) << error.toStdString();
}

// A misspelt member is refused rather than ignored, so a typing slip in a script can't quietly
// leave a default in force. A delay of -1 is refused, though 0 is accepted in the scripted test
// above.
INSTANTIATE_TEST_SUITE_P(
    Scripts, BadScriptTest,
    ::testing::Values(BadScript{"NotJson", "{\"account\": ", "not JSON"},
                      BadScript{"NotAnObject", "[1]", "a JSON object"},
                      BadScript{"UnknownMember", R"({"acount": null})", "unknown member acount"},
                      BadScript{"LoginOfNoKnownForm", R"({"logins": ["later"]})", "a login is"},
                      BadScript{"CodeNotANumber", R"({"compliance": [{"code": "500"}]})",
                                "whole-number code"},
                      BadScript{"UnsolicitedWithoutTime", R"({"unsolicited": [{"code": 1050}]})", "\"at\""},
                      BadScript{"NegativeDelay", R"({"delays": {"login": -1}})", "number of seconds"},
                      BadScript{"UnknownDelay", R"({"delays": {"logout": 1}})", "unknown member logout"},
                      BadScript{"StartupOfNoKnownForm", R"({"startup": "fine"})", "startup is"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
