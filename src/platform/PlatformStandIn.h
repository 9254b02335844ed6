#pragma once
#include "platform/DurableFile.h"
#include "platform/GamePlatform.h"
#include <QByteArray>
#include <QList>
#include <optional>
#include <vector>

namespace Platform {

class Clock;

/// A compliance result: code and message.
struct StandInCompliance {
    int code = 500;
    QString message = QStringLiteral("ok");
};
/// A compliance result that arrives unasked at an app time (unscaled seconds since start).
struct StandInUnsolicited {
    double at = 0;
    StandInCompliance result;
};
/// What a run of the stand-in is scripted to do; the defaults are the unscripted stand-in.
struct StandInScript {
    QStringList startup;                                ///< each start's error ("" ok), in order; then ok
    std::optional<AccountResult> account;               ///< the account query on a fresh device
    QList<AccountResult> logins;                        ///< login outcomes, in order
    QList<std::optional<StandInCompliance>> compliance; ///< per check; nothing: no answer
    QList<StandInUnsolicited> unsolicited;
    double accountDelay = 0, loginDelay = 0, complianceDelay = 0.5;
    bool requireCredentials = false; ///< start fails without both credentials
};

/// The game platform as a local double, used by the app, the tests and the driver: it
/// opens no socket, shows no dialog and sends nothing anywhere. It reads and writes only its
/// own state file (the signed-in account), under the durability rule: set aside when it
/// can't be read.
///
/// Results come later on the main thread, on the host's clock: account and login answers
/// at the first tick after `delay` seconds (0: the next tick), compliance answers after
/// `complianceDelay`. Unscripted, it starts, has "测试账号" signed in and answers every
/// compliance check with 500 "ok"; an empty login queue signs that account in. A login
/// persists its account for the next run's account query, a logout clears it.
///
/// Every call is recorded in order with its arguments; the credentials only as "set" or
/// "unset".
class PlatformStandIn : public GamePlatform {
public:
    using Compliance = StandInCompliance;
    using Unsolicited = StandInUnsolicited;
    using Script = StandInScript;

    /// Parses a script: a JSON object of the members `startup`, `account`, `logins`,
    /// `compliance`, `unsolicited`, `delays`, `requireCredentials`. Nothing, with the
    /// reason, for text that is not JSON, an unknown member or a value of the wrong shape.
    static std::optional<Script> ParseScript(const QByteArray& json, QString* error);
    /// An account named `name`, its identifiers made from the name.
    static PlatformAccount NamedAccount(const QString& name);
    static PlatformAccount DefaultAccount();

    PlatformStandIn(QString statePath, const Clock& clock, Script script = {},
                    std::shared_ptr<SaveStatus> status = nullptr);

    bool Start(const PlatformCoreOptions& core, const PlatformComplianceOptions& compliance,
               const PlatformAnalyticsOptions& analytics, QString* error) override;
    bool IsStarted() const override { return started; }
    void SetComplianceCallback(ComplianceCallback callback) override;
    void CurrentAccount(AccountDone done) override;
    void Login(const QStringList& scopes, AccountDone done) override;
    void StartCompliance(const QString& unionId) override;
    void SetAnalyticsUserId(const QString& unionId, const QString& properties) override;
    void Logout() override;
    void Deliver() override;

    // Scripting while it runs.
    void QueueLogin(const AccountResult& outcome) { script.logins.append(outcome); }
    void QueueCompliance(std::optional<Compliance> answer) { script.compliance.append(answer); }
    /// Delivers an unsolicited compliance result at the next tick.
    void Push(const Compliance& result);
    /// Signs `account` in, or signs out with nothing; persisted like a login.
    void SetAccount(const std::optional<PlatformAccount>& account);

    /// The calls so far, one compact JSON object each.
    const QList<QByteArray>& Calls() const { return calls; }
    std::optional<PlatformAccount> SignedIn() const { return signedIn; }

private:
    struct Pending {
        double due;
        qint64 afterFrame; // never delivered in the tick of the call
        std::function<void()> deliver;
    };
    void Later(double delay, std::function<void()> deliver);
    void Answer(const Compliance& result);
    void LoadState();
    void SaveState();
    void Record(const QByteArray& json) { calls.append(json); }

    DurableFile state;
    const Clock& clock;
    Script script;
    std::optional<PlatformAccount> signedIn;
    std::optional<AccountResult> accountError; // a scripted failing account query
    ComplianceCallback callback;
    std::vector<Pending> pending;
    QList<QByteArray> calls;
    bool started = false;
    int starts = 0;
};

} // namespace Platform
