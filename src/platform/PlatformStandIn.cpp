/*
 * Plays the game platform locally: calls are recorded as JSON, and answers come from the script's
 * queues or from defaults. Answers are not given inside the call; they go through Later into a
 * pending list, and Deliver must be called for them to arrive. The signed-in account is shared by
 * account queries, logins and logouts; a login, a logout and SetAccount write it to the state
 * file. That file is read once, in the constructor, and a readable one takes precedence over a
 * scripted account.
 */
#include "platform/PlatformStandIn.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include <algorithm>

namespace Platform {

namespace {

/// The state file: who is signed in on this device.
struct StandInState {
    bool signedIn = false;
    PlatformAccount account;
};
BOOST_DESCRIBE_STRUCT(StandInState, (), (signedIn, account))

template <class Fill> QByteArray Object(Fill fill) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    fill(w);
    w.EndObject();
    return QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
}

template <class W> void Member(W& w, const char* name, const auto& value) {
    w.Key(name);
    Json::Write(w, value);
}

QString SetOrUnset(const QString& secret) {
    return secret.isEmpty() ? QStringLiteral("unset") : QStringLiteral("set");
}

} // namespace

PlatformAccount PlatformStandIn::DefaultAccount() {
    // Fixed identifiers, not made from the name: NamedAccount with the same name would give
    // different ones.
    return {QStringLiteral("u-test"), QStringLiteral("o-test"), QStringLiteral("测试账号")};
}

PlatformAccount PlatformStandIn::NamedAccount(const QString& name) {
    return {QStringLiteral("u-") + name, QStringLiteral("o-") + name, name};
}

PlatformStandIn::PlatformStandIn(QString path, const Clock& c, Script s, std::shared_ptr<SaveStatus> status)
    : state(std::move(path), QStringLiteral("平台登录"), std::move(status))
    , clock(c)
    , script(std::move(s)) {
    // Only a scripted error is kept here. It holds for every later account query, whatever the
    // state file says, and a login does not lift it.
    if (script.account && script.account->kind == AccountResult::Kind::Error)
        accountError = script.account;
    LoadState();
}

void PlatformStandIn::LoadState() {
    // A fresh device: the scripted account, else the default one.
    const auto fresh = [this] {
        // A scripted None or Error matches neither branch and leaves nobody signed in.
        if (!script.account)
            signedIn = DefaultAccount();
        else if (script.account->kind == AccountResult::Kind::Account)
            signedIn = script.account->account;
    };
    const auto read = state.Load();
    if (!read.IsOk())
        return fresh(); // missing, or left alone after a read error
    StandInState stored;
    QString error;
    if (Json::ReadRecord(read.bytes, stored, &error) != Json::Outcome::Whole) {
        qCWarning(lcStore).noquote() << "platform stand-in: its state can't be read:" << error;
        state.SetAside();
        return fresh();
    }
    // A stored sign-out counts too: signedIn stays empty and the scripted account is not used, so
    // a logout lasts into the next run.
    if (stored.signedIn)
        signedIn = stored.account;
}

void PlatformStandIn::SaveState() {
    const StandInState stored{signedIn.has_value(), signedIn.value_or(PlatformAccount{})};
    state.Save([stored] { return Json::ToJson(stored, true); });
}

void PlatformStandIn::Later(double delay, std::function<void()> deliver) {
    // A negative delay counts as 0. The frame is noted so that even a zero delay waits for a later
    // tick: queued in frame 7, it runs in frame 8 at the earliest.
    pending.push_back({clock.RealTime() + std::max(0.0, delay), clock.FrameCount(), std::move(deliver)});
}

bool PlatformStandIn::Start(const PlatformCoreOptions& core, const PlatformComplianceOptions& compliance,
                            const PlatformAnalyticsOptions& analytics, QString* error) {
    // One script entry is used up per start, failed ones included; past the end the text is empty,
    // which means success. A scripted failure wins over the credentials check.
    QString failure = starts < script.startup.size() ? script.startup[starts] : QString();
    ++starts;
    if (failure.isEmpty() && script.requireCredentials &&
        (core.clientId.isEmpty() || core.clientToken.isEmpty()))
        failure = QStringLiteral("client credentials are not set");
    Record(Object([&](auto& w) {
        Member(w, "call", QStringLiteral("Start"));
        w.Key("core");
        w.StartObject();
        Member(w, "clientId", SetOrUnset(core.clientId));
        Member(w, "clientToken", SetOrUnset(core.clientToken));
        Member(w, "regionCode", core.regionCode);
        Member(w, "preferredLanguage", core.preferredLanguage);
        Member(w, "enableLog", core.enableLog);
        Member(w, "screenOrientation", core.screenOrientation);
        w.EndObject();
        w.Key("compliance");
        w.StartObject();
        Member(w, "showSwitchAccount", compliance.showSwitchAccount);
        Member(w, "useAgeRange", compliance.useAgeRange);
        w.EndObject();
        w.Key("analytics");
        w.StartObject();
        Member(w, "channel", analytics.channel);
        Member(w, "customProperties", analytics.customProperties);
        Member(w, "overrideBuiltInParameters", analytics.overrideBuiltInParameters);
        Member(w, "autoIapEvents", analytics.autoIapEvents);
        Member(w, "disableAutoDeviceLogin", analytics.disableAutoDeviceLogin);
        w.EndObject();
        Member(w, "result", failure.isEmpty() ? QStringLiteral("ok") : failure);
    }));
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    started = true;
    return true;
}

void PlatformStandIn::SetComplianceCallback(ComplianceCallback c) {
    Record(Object([](auto& w) { Member(w, "call", QStringLiteral("SetComplianceCallback")); }));
    callback = std::move(c);
}

void PlatformStandIn::CurrentAccount(AccountDone done) {
    Record(Object([](auto& w) { Member(w, "call", QStringLiteral("CurrentAccount")); }));
    // signedIn is read at delivery, so a logout made during the delay shows in the answer.
    Later(script.accountDelay, [this, done = std::move(done)] {
        if (accountError)
            return done(*accountError);
        AccountResult result;
        if (signedIn) {
            result.kind = AccountResult::Kind::Account;
            result.account = *signedIn;
        }
        done(result);
    });
}

void PlatformStandIn::Login(const QStringList& scopes, AccountDone done) {
    Record(Object([&](auto& w) {
        Member(w, "call", QStringLiteral("Login"));
        Member(w, "scopes", QList<QString>(scopes));
    }));
    // The outcome is taken at the call, so logins get the queued outcomes in call order; the
    // account changes only on delivery.
    AccountResult outcome;
    if (script.logins.isEmpty()) {
        outcome.kind = AccountResult::Kind::Account;
        outcome.account = DefaultAccount();
    } else {
        outcome = script.logins.takeFirst();
    }
    Later(script.loginDelay, [this, outcome, done = std::move(done)] {
        if (outcome.kind == AccountResult::Kind::Account) {
            // Set before `done` runs, so the callback already sees the new account.
            signedIn = outcome.account;
            SaveState();
        }
        done(outcome);
    });
}

void PlatformStandIn::StartCompliance(const QString& unionId) {
    Record(Object([&](auto& w) {
        Member(w, "call", QStringLiteral("StartCompliance"));
        Member(w, "unionId", unionId);
    }));
    // An empty queue gives the default answer, 500 and "ok"; a queued empty optional is used up
    // and gives no answer.
    const std::optional<Compliance> answer =
        script.compliance.isEmpty() ? std::optional(Compliance{}) : script.compliance.takeFirst();
    if (answer)
        Later(script.complianceDelay, [this, result = *answer] { Answer(result); });
}

void PlatformStandIn::SetAnalyticsUserId(const QString& unionId, const QString& properties) {
    Record(Object([&](auto& w) {
        Member(w, "call", QStringLiteral("SetAnalyticsUserId"));
        Member(w, "unionId", unionId);
        Member(w, "properties", properties);
    }));
}

void PlatformStandIn::Logout() {
    Record(Object([](auto& w) { Member(w, "call", QStringLiteral("Logout")); }));
    signedIn.reset();
    SaveState();
}

void PlatformStandIn::Push(const Compliance& result) {
    Later(0, [this, result] { Answer(result); });
}

void PlatformStandIn::SetAccount(const std::optional<PlatformAccount>& account) {
    signedIn = account;
    SaveState();
}

void PlatformStandIn::Answer(const Compliance& result) {
    // The callback is looked up at delivery: one set after StartCompliance still gets the answer,
    // and without one the answer is dropped.
    if (callback)
        callback(result.code, result.message);
}

void PlatformStandIn::Deliver() {
    // The tolerance absorbs rounding: 0.1 + 0.2 is a little over 0.3 in double, so a due time made
    // that way would miss the tick at 0.3.
    const double now = clock.RealTime() + 1e-9;
    const qint64 frame = clock.FrameCount();
    // Take out what is due first: a delivery may ask for more.
    QList<Compliance> unasked;
    for (auto it = script.unsolicited.begin(); it != script.unsolicited.end();) {
        if (it->at <= now) {
            unasked.append(it->result);
            it = script.unsolicited.erase(it);
        } else {
            ++it;
        }
    }
    // The predicate marks what still waits, so the due entries gather at the back. They are moved
    // out before any of them runs, as a callback may call Later and grow `pending`.
    const auto waiting = std::stable_partition(pending.begin(), pending.end(), [&](const Pending& p) {
        return p.due > now || p.afterFrame >= frame;
    });
    std::vector<Pending> due(std::make_move_iterator(waiting), std::make_move_iterator(pending.end()));
    pending.erase(waiting, pending.end());
    // Deliveries run by due time; with both steps stable, equal times keep the order of the calls.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (const auto& result : unasked)
        Answer(result);
    for (auto& p : due)
        p.deliver();
}

} // namespace Platform
