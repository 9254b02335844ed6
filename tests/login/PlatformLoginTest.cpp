#include "login/PlatformLogin.h"
#include "UiFixture.h"
#include "login/DataBaseManager.h"
#include "platform/Json.h"
#include "platform/PlatformStandIn.h"
#include "support/RowName.h"
#include "ui/GroupAlpha.h"
#include <QtQml/qqmlextensionplugin.h>
#include <cstring>

// A QML plugin that is linked statically must be imported by name, or the linker may drop it and
// the overlay's import of Velmora.Login fails.
Q_IMPORT_QML_PLUGIN(Velmora_LoginPlugin)

namespace {

using Platform::PlatformStandIn;
using Tavik::PlatformLogin;

// The overlay inside a root item, so that a test can destroy it as a scene load would.
const QByteArray OVERLAY = R"(import Velmora.Login
Item {
SceneObject {
    id: panel
    objectName: "logPanel"
    width: 1080; height: 1920
    Label { id: userName; objectName: "UserNameText" }
    Label { id: message; objectName: "Text_Msg" }
    Label { id: waiting; objectName: "waitingText" }
    Button { id: button; objectName: "loginButton"; width: 300; height: 120 }
    PlatformLogin {
        objectName: "login"
        userNameText: userName; textMsg: message; logPanel: panel; waitingText: waiting; loginButton: button
    }
}
})";

class PlatformLoginTest : public UiTest::Fixture {
protected:
    // The platform service is in place before the overlay loads, so that the login's first calls
    // already reach the scripted one. Tests call this once, after storing anything the start
    // should find.
    void Build(const char* script) {
        auto parsed = PlatformStandIn::ParseScript(script, nullptr);
        ASSERT_TRUE(parsed) << script;
        platform = std::make_shared<PlatformStandIn>(
            engine->DataPath(QStringLiteral("platform_standin.json")), engine->Clock(), *parsed);
        engine->SetService<Platform::GamePlatform>(platform);
        Load();
    }
    // Apart from Build so that a test can open the scene again on the same platform, with its call
    // record kept. The pointers are looked up anew because the old ones die with the old panel.
    void Load() {
        Fixture::Load(OVERLAY);
        panel = Find<Host::SceneObject>("logPanel");
        login = Find<PlatformLogin>("login");
        ASSERT_TRUE(panel && login);
    }
    bool OverlayUp() const { return panel->IsActiveSelf(); }
    QString Text(const char* name) const { return Find<Ui::Label>(name)->text(); }
    // The names of the calls the platform received, in order.
    QStringList Calls() const {
        // Keeps the names and drops the arguments, so the comparisons cover which calls came and
        // in what order.
        QStringList names;
        for (const QByteArray& call : platform->Calls())
            names.append(Platform::Json::StringAt(*Platform::Json::Parse(call), "call"));
        return names;
    }

    std::shared_ptr<PlatformStandIn> platform;
    Host::SceneObject* panel = nullptr;
    PlatformLogin* login = nullptr;
};

// A start with no account ends after these three calls. When startup itself fails, "Start" is the
// only one.
const QStringList START = {"Start", "SetComplianceCallback", "CurrentAccount"};
// Follows as soon as an account is known, whether the platform remembered it or the user just
// logged in.
const QStringList CHECK = {"StartCompliance", "SetAnalyticsUserId"};
// Built from CHECK, which must stay above it: constants of one file are initialised from top to
// bottom.
const QStringList LOGIN = QStringList{"Login"} + CHECK;
const double ANSWER_WAIT_AND_A_BIT = PlatformLogin::ANSWER_WAIT + 0.5;

// One run from start to a single look at the overlay. A look during a fade or close to a deadline
// depends on the exact time in `after`.
struct LoginRow {
    const char* name;
    const char* script;
    int presses;  ///< presses of the login button, one after another, 0.2 s after start
    double after; ///< seconds from start at which the overlay is looked at
    bool overlayUp;
    const char* message; ///< what `Text_Msg` says then
    const char* waiting; ///< what the waiting line says then
    QStringList calls;
};

// Also tells the test that a check is under way, and so whether the button should rest.
const char* const WAIT = "正在确认账号，请稍候…";
const char* const NO_ANSWER = "暂时没有收到确认结果，请稍后重新登录";
VELMORA_ROW_PRINTS_ITS_NAME(LoginRow)

class LoginScriptTest : public PlatformLoginTest, public ::testing::WithParamInterface<LoginRow> {};

TEST_P(LoginScriptTest, OverlayAndCallsFollowThePlatform) {
    const LoginRow& row = GetParam();
    Build(row.script);
    // Gives the start and the account query time to finish, so that the presses meet a settled
    // overlay.
    engine.Step(0.2);
    // No tick passes between the presses, so a second one arrives while the first login is still
    // open; the calls must show a single "Login".
    for (int i = 0; i < row.presses; ++i)
        login->ClickLogin();
    // `after` counts from the start, so a row with 1.2 steps one more second here.
    engine.Step(row.after - 0.2);
    EXPECT_EQ(OverlayUp(), row.overlayUp);
    if (row.overlayUp) {
        // An overlay that is up must be fully opaque, not stuck partway through a fade.
        EXPECT_DOUBLE_EQ(Ui::GroupAlpha::Find(panel)->Alpha(), 1);
    }
    EXPECT_EQ(Text("Text_Msg"), QString::fromUtf8(row.message));
    EXPECT_EQ(Text("waitingText"), QString::fromUtf8(row.waiting));
    EXPECT_EQ(Calls(), row.calls);
    // This covers the login call alone: it is false even in rows where the compliance check is
    // still waiting.
    EXPECT_FALSE(login->LoggingIn());
    // The button rests only while a check is under way.
    EXPECT_EQ(Find<Ui::Button>("loginButton")->Interactable(), std::strcmp(row.waiting, WAIT) != 0);
}

const char* const TEXT_1000 =
    "退出防沉迷认证及检查，当开发者调用 Exit 接口时或用户认证信息无效时触发，游戏应返回到登录页";

// An empty script stands for a returning user who is let in. A null in the compliance list is a
// check that gets no answer, and the last two rows look just before and just after the wait for it
// runs out. In "RestrictedDuringTheFade" the code arrives at 0.75 s, while the overlay is fading,
// and must bring it back in full.
INSTANTIATE_TEST_SUITE_P(
    Scripts, LoginScriptTest,
    ::testing::Values(
        LoginRow{"ReturningUserIsLetInAfter500", "{}", 0, 1.2, false, "", "", START + CHECK},
        LoginRow{"StaysUpUntilTheCheckAnswers", "{}", 0, 0.4, true, "", WAIT, START + CHECK},
        LoginRow{"NoAccountThenLogin", R"({"account": null})", 1, 1.5, false, "", "", START + LOGIN},
        LoginRow{"NoAccountWaitsForTheButton", R"({"account": null})", 0, 3, true, "", "", START},
        LoginRow{"AccountQueryError", R"({"account": {"error": "offline"}})", 0, 1, true, "", "", START},
        LoginRow{"Code1000", R"({"compliance": [{"code": 1000}]})", 0, 1.2, true, TEXT_1000, "",
                 START + CHECK},
        LoginRow{"Code1001", R"({"compliance": [{"code": 1001}]})", 0, 1.2, true,
                 "用户点击切换账号，游戏应返回到登录页", "", START + CHECK},
        LoginRow{"Code1030", R"({"compliance": [{"code": 1030}]})", 0, 1.2, true,
                 "用户当前时间无法进行游戏，此时用户只能退出游戏或切换账号", "", START + CHECK},
        LoginRow{"Code1050", R"({"compliance": [{"code": 1050}]})", 0, 1.2, true,
                 "用户无可玩时长，此时用户只能退出游戏或切换账号", "", START + CHECK},
        LoginRow{"Code1100", R"({"compliance": [{"code": 1100}]})", 0, 1.2, true,
                 "当前用户因触发应用设置的年龄限制无法进入游戏", "", START + CHECK},
        LoginRow{"Code1200KeepsTheOldText", R"({"compliance": [{"code": 1200}]})", 0, 1.2, true, "", "",
                 START + CHECK},
        LoginRow{"UnknownCodeOnlyLogs", R"({"compliance": [{"code": 4242}]})", 0, 1.2, true, "", "",
                 START + CHECK},
        LoginRow{"Code9002SignsOut", R"({"compliance": [{"code": 9002}]})", 0, 1.2, true, "", "",
                 START + CHECK + QStringList{"Logout"}},
        LoginRow{"CancelledLogin", R"({"account": null, "logins": ["cancel"]})", 1, 1.2, true, "", "",
                 START + QStringList{"Login"}},
        LoginRow{"EmptyLogin", R"({"account": null, "logins": ["none"]})", 1, 1.2, true, "", "",
                 START + QStringList{"Login"}},
        LoginRow{"FailedLogin", R"({"account": null, "logins": [{"error": "boom"}]})", 1, 1.2, true, "", "",
                 START + QStringList{"Login"}},
        LoginRow{"StartupError", R"({"startup": {"error": "no service"}})", 2, 1.2, true, "", "", {"Start"}},
        LoginRow{"NoCredentialsSet", R"({"requireCredentials": true})", 1, 1.2, true, "", "", {"Start"}},
        LoginRow{"TwoPressesOneLogin", R"({"account": null, "delays": {"login": 0.3}})", 2, 1.5, false, "",
                 "", START + LOGIN},
        LoginRow{"RestrictedDuringTheFade",
                 R"({"unsolicited": [{"at": 0.75, "code": 1050, "message": "时长已用完"}]})", 0, 1.5, true,
                 "用户无可玩时长，此时用户只能退出游戏或切换账号", "", START + CHECK},
        LoginRow{"StillWaitingForAnAnswer", R"({"compliance": [null]})", 0, 9.5, true, "", WAIT,
                 START + CHECK},
        LoginRow{"NoAnswerAtAll", R"({"compliance": [null]})", 0, 10.5, true, "", NO_ANSWER, START + CHECK}),
    [](const auto& info) { return std::string(info.param.name); });

// The script holds one compliance answer, so 9002 signs the first account out and the check after
// the new login runs past the list and lets the user in.
TEST_F(PlatformLoginTest, AfterSignOutANewLoginRunsANewCheckAndStoresTheName) {
    Build(R"({"compliance": [{"code": 9002}], "logins": [{"account": "小林"}]})");
    engine.Step(1.2);
    ASSERT_TRUE(OverlayUp());
    EXPECT_FALSE(login->Account());
    login->ClickLogin();
    engine.Step(1.2);
    EXPECT_FALSE(OverlayUp());
    // Skips the three calls of the start, leaving the first check, the sign-out and the complete
    // second login.
    EXPECT_EQ(Calls().mid(START.size()), CHECK + QStringList{"Logout"} + LOGIN);
    EXPECT_EQ(Text("UserNameText"), QStringLiteral("小林"));
    // The name must reach the label, the store and the platform's account alike.
    EXPECT_EQ(Tavik::DataBaseManager::Instance().GetUserName(), QStringLiteral("小林"));
    EXPECT_EQ(platform->SignedIn()->displayName, QStringLiteral("小林"));
}

TEST_F(PlatformLoginTest, APressWhileTheLoginsCheckRunsDoesNothing) {
    // With the check held for a second, the second press at 0.5 s falls between the login's
    // success and the check's answer.
    Build(R"({"account": null, "delays": {"compliance": 1}})");
    engine.Step(0.2);
    login->ClickLogin();
    engine.Step(0.3); // signed in, the check under way
    ASSERT_TRUE(login->Account());
    login->ClickLogin();
    engine.Step(2);
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(Calls(), START + LOGIN);
}

TEST_F(PlatformLoginTest, AfterNoAnswerTheButtonLogsInAgain) {
    // The null uses up the first check only; the one after the second login is answered.
    Build(R"({"account": null, "compliance": [null]})");
    engine.Step(0.2);
    login->ClickLogin();
    engine.Step(ANSWER_WAIT_AND_A_BIT);
    ASSERT_EQ(Text("waitingText"), QString::fromUtf8(NO_ANSWER));
    login->ClickLogin();
    engine.Step(1.2);
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(Calls(), START + LOGIN + LOGIN);
}

TEST_F(PlatformLoginTest, ALaterSceneRegistersItsOwnCallbackAndTheGoneOneHearsNothing) {
    Build(R"({"delays": {"compliance": 1}})");
    engine.Step(0.2); // the first copy's check is under way
    // Destroys the overlay with its check unanswered. The answer falls due during the step below
    // and must cause no call or change from the destroyed copy.
    engine->Destroy(panel);
    Load(); // the scene opened again
    engine.Step(2);
    EXPECT_FALSE(OverlayUp());
    const QStringList again = {"SetComplianceCallback", "CurrentAccount"};
    EXPECT_EQ(Calls(), START + CHECK + again + CHECK); // one start a run
}

TEST_F(PlatformLoginTest, TheStoredNameShowsBeforeAnyAnswer) {
    // Saved before the overlay exists, because the name is read from the store at its start.
    Tavik::DataBaseManager::Instance().SaveUserName(QStringLiteral("<b>回来的同事</b>"));
    Build(R"({"account": null})");
    Ticks(1); // the start
    EXPECT_EQ(Text("UserNameText"), QStringLiteral("<b>回来的同事</b>"));
    // A stored name with tags must show as typed and not as markup.
    EXPECT_FALSE(Find<Ui::Label>("UserNameText")->IsRich());
}

TEST(PlatformLoginCodes, EveryCodeOfTheTableHasItsLineAndOthersNone) {
    // 1200 has a line although its row above leaves the message label unchanged, so having a line
    // does not mean that it is shown.
    for (int code : {500, 1000, 1001, 1030, 1050, 1100, 1200, 9002})
        EXPECT_TRUE(PlatformLogin::TextForCode(code)) << code;
    // Neighbours of real codes, which a match by range would let through.
    for (int code : {0, 501, 1002, 9001, -1})
        EXPECT_FALSE(PlatformLogin::TextForCode(code)) << code;
}

} // namespace
