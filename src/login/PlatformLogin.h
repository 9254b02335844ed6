#pragma once
#include "host/Component.h"
#include "host/SceneObject.h"
#include "platform/GamePlatform.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace Ui {
class GroupAlpha;
}

namespace Tavik {

/// The login overlay over the main screen: starts the game platform (once a run), looks for
/// the account still signed in, signs in from `loginButton`, and lets the user in only once
/// the platform's compliance check has answered 500. Until then `waitingText` says that the
/// check is under way and `loginButton` rests (one login, one check); after `ANSWER_WAIT`
/// without an answer it says that none came and the button is usable again. A restricting
/// answer shows its text in `Text_Msg` and keeps (or brings back) the overlay, also in the
/// middle of its fade. A later copy of the scene registers its own compliance callback and
/// checks the account again; answers meant for a copy that is gone do nothing.
/// `UserNameText`, `Text_Msg` and `logPanel` must be set.
class PlatformLogin : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::Label* userNameText MEMBER UserNameText NOTIFY changed)
    Q_PROPERTY(Ui::Label* textMsg MEMBER Text_Msg NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* logPanel MEMBER logPanel NOTIFY changed)
    Q_PROPERTY(Ui::Label* waitingText MEMBER waitingText NOTIFY changed)
    Q_PROPERTY(Ui::Button* loginButton MEMBER loginButton NOTIFY changed)
    Q_PROPERTY(bool loggingIn READ LoggingIn NOTIFY stateChanged)
    Q_PROPERTY(bool checking READ Checking NOTIFY stateChanged)
    Q_PROPERTY(bool signedIn READ SignedIn NOTIFY stateChanged)

public:
    static constexpr double FADE_DURATION = 0.5;
    /// How long the overlay waits for the platform's answer to an account or compliance
    /// check before it says that none came and makes the login button usable again.
    static constexpr double ANSWER_WAIT = 10;

    explicit PlatformLogin(QObject* parent = nullptr);

    /// The overlay's login button: signs in (one login at a time).
    Q_INVOKABLE void ClickLogin();

    bool IsSDKInitialized() const { return isSDKInitialized; }
    bool LoggingIn() const { return loggingIn; }
    bool Checking() const { return checking; }
    bool SignedIn() const { return thisAccount.has_value(); }
    const std::optional<Platform::PlatformAccount>& Account() const { return thisAccount; }

    /// The text shown in `Text_Msg` and the line logged for a result code; nothing for a
    /// code outside the platform's table.
    struct CodeText {
        int code;
        const char* shown;  ///< nothing: `Text_Msg` is left as it is
        const char* logged; ///< nothing: the code only logs the callback line
    };
    static const CodeText* TextForCode(int code);

    QPointer<Ui::Label> UserNameText;
    QPointer<Ui::Label> Text_Msg;
    QPointer<Host::SceneObject> logPanel;
    QPointer<Ui::Label> waitingText;
    QPointer<Ui::Button> loginButton;

Q_SIGNALS:
    void changed();
    void stateChanged();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void StartSdk();
    void CheckAccount();
    void Login();
    void OnAccount(const Platform::AccountResult& result);
    void OnLogin(const Platform::AccountResult& result);
    void OnComplianceResult(int code, const QString& message);
    void BeginCompliance(const Platform::PlatformAccount& account);
    void ShowOverlay();
    void FadeOut();
    Host::Sequence Fade();
    void SetChecking(bool on);
    Host::Sequence WaitForAnswer();
    void ShowChecking(bool on, const QString& line);
    void SetLoggingIn(bool on);
    void UpdateButton();
    Platform::GamePlatform* Sdk() const;

    bool isSDKInitialized = false;
    std::optional<Platform::PlatformAccount> thisAccount;
    QPointer<Ui::GroupAlpha> group;
    Host::SequenceHandle fade = 0, answerWait = 0;
    bool loggingIn = false, checking = false;
};

} // namespace Tavik
