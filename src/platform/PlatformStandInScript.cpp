// Reading the stand-in's script: every shape is checked, so that a mistyped member stops
// the run with its name instead of being ignored.
#include "platform/Json.h"
#include "platform/PlatformStandIn.h"

namespace Platform {

namespace {

using Script = PlatformStandIn::Script;

// Turns the parsed JSON into script values. The reading methods return false on a bad shape,
// having set the error through Fail, and may leave their output half filled, so a caller must stop
// at the first false and drop the result. ErrorText differs: its false only means that the value
// has another form, and it sets no error.
struct Reader {
    QString* error;

    // Returns false so that a check can report and leave in one statement; `error` may be null.
    bool Fail(const QString& why) {
        if (error)
            *error = QStringLiteral("platform script: ") + why;
        return false;
    }
    static QString Text(const Json::Value& v) {
        return QString::fromUtf8(v.GetString(), qsizetype(v.GetStringLength()));
    }
    // {"error": "TEXT"}: true with the text when `v` is such an object.
    static bool ErrorText(const Json::Value& v, QString& out) {
        // Exactly one member is allowed, so an object with `error` and something else does not
        // count. The presence test must come before the lookup, because [] on a missing member is
        // an error in RapidJSON.
        if (!v.IsObject() || v.MemberCount() != 1 || !v.HasMember("error") || !v["error"].IsString())
            return false;
        out = Text(v["error"]);
        return true;
    }
    // "NAME", or {"displayName": …, "unionId": …, "openId": …}.
    bool Account(const Json::Value& v, const char* where, PlatformAccount& out) {
        if (v.IsString()) {
            out = PlatformStandIn::NamedAccount(Text(v));
            return true;
        }
        if (!v.IsObject() || !v.HasMember("displayName") || !v["displayName"].IsString())
            return Fail(QStringLiteral("%1: an account is a name or an object with displayName").arg(where));
        // The name fills both identifiers first, then the loop overrides those given:
        // {"displayName": "Amy", "openId": "x1"} keeps x1 and gets its unionId made from "Amy".
        out = PlatformStandIn::NamedAccount(Text(v["displayName"]));
        for (const auto& m : v.GetObject()) {
            const QString name = QString::fromUtf8(m.name.GetString());
            // The type is checked before the name, so an unknown member that is not a text is
            // reported as "must be a text".
            if (!m.value.IsString())
                return Fail(QStringLiteral("%1: %2 must be a text").arg(where, name));
            if (name == QLatin1String("unionId"))
                out.unionId = Text(m.value);
            else if (name == QLatin1String("openId"))
                out.openId = Text(m.value);
            else if (name != QLatin1String("displayName"))
                return Fail(QStringLiteral("%1: unknown account member %2").arg(where, name));
        }
        return true;
    }
    bool Startup(const Json::Value& v, QStringList& out) {
        const auto one = [&](const Json::Value& e) {
            QString failure;
            // Success is stored as an empty string, which is what Start takes for no failure. That
            // is why an error with an empty text is refused here.
            if (e.IsString() && Text(e) == QLatin1String("ok"))
                out.append(QString());
            else if (ErrorText(e, failure) && !failure.isEmpty())
                out.append(failure);
            else
                return Fail(QStringLiteral("startup is \"ok\" or {\"error\": TEXT}, or a list of them"));
            return true;
        };
        // A single value scripts only the first start; later ones succeed.
        if (!v.IsArray())
            return one(v);
        for (const auto& e : v.GetArray())
            if (!one(e))
                return false;
        return true;
    }
    bool AccountQuery(const Json::Value& v, std::optional<AccountResult>& out) {
        AccountResult r;
        // null scripts a fresh device with nobody signed in. Leaving the member out is different:
        // the optional stays empty and LoadState uses the default account.
        if (v.IsNull()) {
            r.kind = AccountResult::Kind::None;
        } else if (ErrorText(v, r.error)) {
            r.kind = AccountResult::Kind::Error;
        } else {
            r.kind = AccountResult::Kind::Account;
            if (!Account(v, "account", r.account))
                return false;
        }
        out = r;
        return true;
    }
    bool Logins(const Json::Value& v, QList<AccountResult>& out) {
        if (!v.IsArray())
            return Fail(QStringLiteral("logins is a list"));
        for (const auto& e : v.GetArray()) {
            AccountResult r;
            // Plain words are reserved for outcomes without an account, so an account has to be
            // wrapped: "Amy" is refused, {"account": "Amy"} is a sign-in, and {"account": "none"}
            // is an account called none.
            if (e.IsString() && Text(e) == QLatin1String("none")) {
                r.kind = AccountResult::Kind::None;
            } else if (e.IsString() && Text(e) == QLatin1String("cancel")) {
                r.kind = AccountResult::Kind::Cancelled;
            } else if (ErrorText(e, r.error)) {
                r.kind = AccountResult::Kind::Error;
            } else if (e.IsObject() && e.MemberCount() == 1 && e.HasMember("account")) {
                r.kind = AccountResult::Kind::Account;
                if (!Account(e["account"], "logins", r.account))
                    return false;
            } else {
                return Fail(QStringLiteral(
                    "a login is \"none\", \"cancel\", {\"error\": TEXT} or {\"account\": NAME}"));
            }
            out.append(r);
        }
        return true;
    }
    // Shared by both lists of results. `at` is only written when `withTime` is true, so a caller
    // without times may pass null; for it, a member `at` is refused as unknown. `message` may be
    // left out and keeps its default "ok".
    bool Result(const Json::Value& v, const char* where, PlatformStandIn::Compliance& out, bool withTime,
                double* at) {
        if (!v.IsObject() || !v.HasMember("code") || !v["code"].IsInt())
            return Fail(QStringLiteral("%1: a result has a whole-number code").arg(where));
        for (const auto& m : v.GetObject()) {
            const QString name = QString::fromUtf8(m.name.GetString());
            if (name == QLatin1String("code"))
                out.code = m.value.GetInt();
            else if (name == QLatin1String("message") && m.value.IsString())
                out.message = Text(m.value);
            else if (withTime && name == QLatin1String("at") && m.value.IsNumber() &&
                     m.value.GetDouble() >= 0)
                *at = m.value.GetDouble();
            else
                return Fail(QStringLiteral("%1: unknown or malformed member %2").arg(where, name));
        }
        return true;
    }
    bool Compliance(const Json::Value& v, QList<std::optional<PlatformStandIn::Compliance>>& out) {
        if (!v.IsArray())
            return Fail(QStringLiteral("compliance is a list"));
        for (const auto& e : v.GetArray()) {
            // Kept as an entry of its own, since each check uses one up: with [null, {"code":
            // 500}] the first check stays silent and the second is answered.
            if (e.IsNull()) {
                out.append(std::nullopt); // this check never answers
                continue;
            }
            PlatformStandIn::Compliance c;
            if (!Result(e, "compliance", c, false, nullptr))
                return false;
            out.append(c);
        }
        return true;
    }
    bool Unsolicited(const Json::Value& v, QList<PlatformStandIn::Unsolicited>& out) {
        if (!v.IsArray())
            return Fail(QStringLiteral("unsolicited is a list"));
        for (const auto& e : v.GetArray()) {
            PlatformStandIn::Unsolicited u;
            if (!Result(e, "unsolicited", u.result, true, &u.at))
                return false;
            // Result treats `at` as optional and leaves it 0, which would deliver the result on
            // the first tick, so its presence is checked here.
            if (!e.HasMember("at"))
                return Fail(QStringLiteral("unsolicited: each result has an app time \"at\""));
            out.append(u);
        }
        return true;
    }
    bool Delays(const Json::Value& v, Script& s) {
        if (!v.IsObject())
            return Fail(QStringLiteral("delays is an object"));
        for (const auto& m : v.GetObject()) {
            const QString name = QString::fromUtf8(m.name.GetString());
            // Delays that are not named keep their defaults: {"login": 2} leaves account at 0 and
            // compliance at 0.5.
            double* target = name == QLatin1String("account")      ? &s.accountDelay
                             : name == QLatin1String("login")      ? &s.loginDelay
                             : name == QLatin1String("compliance") ? &s.complianceDelay
                                                                   : nullptr;
            if (!target)
                return Fail(QStringLiteral("delays: unknown member ") + name);
            if (!m.value.IsNumber() || m.value.GetDouble() < 0)
                return Fail(QStringLiteral("delays: %1 is a number of seconds").arg(name));
            *target = m.value.GetDouble();
        }
        return true;
    }
};

} // namespace

std::optional<Script> PlatformStandIn::ParseScript(const QByteArray& json, QString* error) {
    Reader r{error};
    // Collected separately, so that the parser's reason gets the same prefix as the other errors.
    QString why;
    auto doc = Json::Parse(json, &why);
    if (!doc) {
        r.Fail(QStringLiteral("not JSON: ") + why);
        return std::nullopt;
    }
    if (!doc->IsObject()) {
        r.Fail(QStringLiteral("the script is a JSON object"));
        return std::nullopt;
    }
    // Starts from the defaults, so {} behaves like no script at all.
    Script s;
    const Json::Value& root = *doc;
    for (const auto& m : root.GetObject()) {
        const QString name = QString::fromUtf8(m.name.GetString());
        bool ok;
        if (name == QLatin1String("startup"))
            ok = r.Startup(m.value, s.startup);
        else if (name == QLatin1String("account"))
            ok = r.AccountQuery(m.value, s.account);
        else if (name == QLatin1String("logins"))
            ok = r.Logins(m.value, s.logins);
        else if (name == QLatin1String("compliance"))
            ok = r.Compliance(m.value, s.compliance);
        else if (name == QLatin1String("unsolicited"))
            ok = r.Unsolicited(m.value, s.unsolicited);
        else if (name == QLatin1String("delays"))
            ok = r.Delays(m.value, s);
        else if (name == QLatin1String("requireCredentials"))
            ok = m.value.IsBool() ? (s.requireCredentials = m.value.GetBool(), true)
                                  : r.Fail(QStringLiteral("requireCredentials is true or false"));
        else
            ok = r.Fail(QStringLiteral("unknown member ") + name);
        // The first failure ends the reading, so `error` tells of that one, and the half-filled
        // script is dropped.
        if (!ok)
            return std::nullopt;
    }
    return s;
}

} // namespace Platform
