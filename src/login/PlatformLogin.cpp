#include "login/PlatformLogin.h"
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "login/DataBaseManager.h"
#include "platform/Log.h"
#include "ui/Button.h"
#include "ui/GroupAlpha.h"
#include "ui/Label.h"
#include "ui/Tween.h"

// The app's platform credentials are build settings (empty by default); no value is
// committed, and none is ever logged, shown or recorded.
#ifndef VELMORA_PLATFORM_CLIENT_ID
#define VELMORA_PLATFORM_CLIENT_ID ""
#endif
#ifndef VELMORA_PLATFORM_CLIENT_TOKEN
#define VELMORA_PLATFORM_CLIENT_TOKEN ""
#endif

namespace Tavik {

namespace {

const PlatformLogin::CodeText CODES[] = {
    {500, nullptr, "玩家未受到限制，正常进入游戏"},
    {1000, "退出防沉迷认证及检查，当开发者调用 Exit 接口时或用户认证信息无效时触发，游戏应返回到登录页",
     nullptr},
    {1001, "用户点击切换账号，游戏应返回到登录页", nullptr},
    {1030, "用户当前时间无法进行游戏，此时用户只能退出游戏或切换账号", nullptr},
    {1050, "用户无可玩时长，此时用户只能退出游戏或切换账号", nullptr},
    {1100, "当前用户因触发应用设置的年龄限制无法进入游戏",
     "当前用户因触发应用设置的年龄限制无法进入游戏，该回调的优先级高于 1030，触发该回调无弹窗提示"},
    {1200, nullptr, "数据请求失败，游戏需检查当前设置的应用信息是否正确及判断当前网络连接是否正常"},
    {9002, nullptr, "实名过程中点击了关闭实名窗，游戏可重新开始防沉迷认证"},
};

const QString WAITING = QStringLiteral("正在确认账号，请稍候…");
const QString NO_ANSWER = QStringLiteral("暂时没有收到确认结果，请稍后重新登录");

} // namespace

const PlatformLogin::CodeText* PlatformLogin::TextForCode(int code) {
    for (const auto& row : CODES)
        if (row.code == code)
            return &row;
    return nullptr;
}

PlatformLogin::PlatformLogin(QObject* parent)
    : Host::Component(parent) {}

Platform::GamePlatform* PlatformLogin::Sdk() const {
    return Host() ? Host()->Service<Platform::GamePlatform>() : nullptr;
}

void PlatformLogin::Start() {
    if (!logPanel || !UserNameText || !Text_Msg) {
        qCCritical(lcApp) << "[PlatformLogin] logPanel, UserNameText or Text_Msg is not set";
        return;
    }
    logPanel->SetActive(true);
    group = Ui::GroupAlpha::On(logPanel);
    group->SetAlpha(1);
    SetChecking(false);
    UserNameText->SetText(DataBaseManager::Instance().GetUserName());
    StartSdk();
    if (isSDKInitialized)
        CheckAccount();
}

void PlatformLogin::OnApplicationPause(bool paused) {
    if (paused)
        DataBaseManager::Instance().Flush();
}

void PlatformLogin::OnApplicationQuit() {
    DataBaseManager::Instance().Flush();
}

void PlatformLogin::StartSdk() {
    Platform::GamePlatform* sdk = Sdk();
    QString error;
    if (!sdk) {
        error = QStringLiteral("no game platform");
    } else if (!sdk->IsStarted()) {
        // The platform starts once a run; a later copy of the scene finds it started.
        Platform::PlatformCoreOptions core;
        core.clientId = QStringLiteral(VELMORA_PLATFORM_CLIENT_ID);
        core.clientToken = QStringLiteral(VELMORA_PLATFORM_CLIENT_TOKEN);
        Platform::PlatformAnalyticsOptions analytics;
        analytics.channel = QStringLiteral("DavEde");
        analytics.customProperties = QStringLiteral(
            R"({"device_login_custom_key":"这是初始化的时候传入的数据，会上报到 device_login 事件"})");
        sdk->Start(core, Platform::PlatformComplianceOptions{}, analytics, &error);
    }
    if (!sdk || !sdk->IsStarted()) {
        qCCritical(lcApp).noquote() << QStringLiteral("SDK 初始化失败: %1").arg(error);
        isSDKInitialized = false;
        return;
    }
    sdk->SetComplianceCallback([self = QPointer(this)](int code, const QString& message) {
        if (self)
            self->OnComplianceResult(code, message);
    });
    isSDKInitialized = true;
    qCInfo(lcApp) << "SDK 初始化完成";
}

void PlatformLogin::CheckAccount() {
    if (!isSDKInitialized) {
        qCCritical(lcApp) << "SDK 未初始化，无法检查登录状态";
        return;
    }
    SetChecking(true);
    Sdk()->CurrentAccount([self = QPointer(this)](const Platform::AccountResult& result) {
        if (self)
            self->OnAccount(result);
    });
}

void PlatformLogin::OnAccount(const Platform::AccountResult& result) {
    using Kind = Platform::AccountResult::Kind;
    if (result.kind == Kind::Account) {
        thisAccount = result.account;
        qCInfo(lcApp).noquote() << QStringLiteral("用户已登录，用户openId为：") + result.account.openId;
        BeginCompliance(result.account);
        return;
    }
    thisAccount.reset();
    SetChecking(false);
    if (result.kind == Kind::Error)
        qCCritical(lcApp).noquote() << QStringLiteral("获取用户信息失败 ") + result.error;
    else
        qCInfo(lcApp) << "用户未登录，需要跳转到登录界面";
}

void PlatformLogin::ClickLogin() {
    if (!isSDKInitialized) {
        qCCritical(lcApp) << "SDK 未初始化，无法登录";
        return;
    }
    Login();
}

void PlatformLogin::Login() {
    qCInfo(lcApp) << "Login()方法开始执行";
    if (!isSDKInitialized) {
        qCCritical(lcApp) << "SDK 未初始化";
        return;
    }
    // One login at a time, and with it one compliance check: a login is under way until the
    // check it started has answered.
    if (loggingIn || checking)
        return;
    qCInfo(lcApp) << "正在登录...";
    ShowOverlay();
    SetLoggingIn(true);
    Sdk()->Login({QStringLiteral("basic_info")},
                 [self = QPointer(this)](const Platform::AccountResult& result) {
                     if (self)
                         self->OnLogin(result);
                 });
}

void PlatformLogin::OnLogin(const Platform::AccountResult& result) {
    using Kind = Platform::AccountResult::Kind;
    SetLoggingIn(false);
    switch (result.kind) {
    case Kind::Account:
        qCInfo(lcApp).noquote() << QStringLiteral("登录成功，当前用户 ID：") + result.account.unionId;
        DataBaseManager::Instance().SaveUserName(result.account.displayName);
        thisAccount = result.account;
        if (UserNameText)
            UserNameText->SetText(result.account.displayName);
        BeginCompliance(result.account);
        qCInfo(lcApp) << "登录完成";
        break;
    case Kind::None:
        qCWarning(lcApp) << "登录失败,userInfo为空";
        qCInfo(lcApp) << "登录完成";
        break;
    case Kind::Cancelled:
        qCInfo(lcApp) << "用户取消登录";
        break;
    case Kind::Error:
        qCCritical(lcApp).noquote() << QStringLiteral("登录失败，出现异常：%1").arg(result.error);
        break;
    }
}

void PlatformLogin::BeginCompliance(const Platform::PlatformAccount& account) {
    // The overlay stays until the check lets the user in.
    SetChecking(true);
    Sdk()->StartCompliance(account.unionId);
    Sdk()->SetAnalyticsUserId(account.unionId, QString());
}

void PlatformLogin::OnComplianceResult(int code, const QString& message) {
    qCInfo(lcApp).noquote() << QStringLiteral("合规认证回调 code:%1, msg:%2").arg(code).arg(message);
    // Whatever the answer, the check is over and the login button usable again.
    SetChecking(false);
    const CodeText* row = TextForCode(code);
    if (!row)
        return; // outside the table: only logged
    if (row->shown && Text_Msg)
        Text_Msg->SetText(QString::fromUtf8(row->shown));
    const char* logged = row->logged ? row->logged : row->shown;
    if (code == 500)
        qCInfo(lcApp).noquote() << QString::fromUtf8(logged);
    else
        qCWarning(lcApp).noquote() << QString::fromUtf8(logged);
    if (code == 500)
        return FadeOut();
    if (code == 9002) {
        // Signed out, so that a new login starts the check again.
        Sdk()->Logout();
        thisAccount.reset();
        Q_EMIT stateChanged();
    }
    ShowOverlay();
}

void PlatformLogin::ShowOverlay() {
    StopSequence(fade);
    if (!logPanel)
        return;
    logPanel->SetActive(true);
    if (group)
        group->Set(1, true, true);
}

void PlatformLogin::FadeOut() {
    if (!logPanel || !group || !logPanel->IsActiveSelf() || IsRunning(fade))
        return;
    fade = StartSequence(Fade());
}

Host::Sequence PlatformLogin::Fade() {
    const double from = group->Alpha();
    group->SetInteractable(false);
    co_await Ui::Tween(
        FADE_DURATION, Ui::Ease::Linear, [this, from](float t) { group->SetAlpha(from * (1 - t)); }, false);
    group->SetAlpha(0);
    logPanel->SetActive(false);
    group->Set(1, true, true); // ready for its next showing
}

void PlatformLogin::SetChecking(bool on) {
    StopSequence(answerWait);
    if (on)
        answerWait = StartSequence(WaitForAnswer());
    ShowChecking(on, on ? WAITING : QString());
}

Host::Sequence PlatformLogin::WaitForAnswer() {
    co_await Host::Seconds{ANSWER_WAIT};
    // No answer: the overlay stays, says so, and lets the user try again.
    qCWarning(lcApp).noquote() << QStringLiteral("[PlatformLogin] %1 秒内没有收到确认结果").arg(ANSWER_WAIT);
    ShowChecking(false, NO_ANSWER);
}

void PlatformLogin::ShowChecking(bool on, const QString& line) {
    checking = on;
    if (waitingText)
        waitingText->SetText(line);
    UpdateButton();
}

void PlatformLogin::SetLoggingIn(bool on) {
    loggingIn = on;
    UpdateButton();
}

void PlatformLogin::UpdateButton() {
    if (loginButton)
        loginButton->SetInteractable(!loggingIn && !checking);
    Q_EMIT stateChanged();
}

} // namespace Tavik
