// The driver's `platform` lines: script the stand-in game platform while the app runs and
// print the calls it received.
#include "drive/Driver.h"
#include "platform/Json.h"
#include "platform/PlatformStandIn.h"

namespace Drive {

namespace {

using Platform::AccountResult;
using Platform::PlatformStandIn;

// The first token of `rest`, and what follows it, trimmed.
std::pair<QString, QString> Split(const QString& rest) {
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    // Callers test the empty second part to tell a lone word from one with an argument.
    if (space < 0)
        return {rest, {}};
    // `error "no network"` gives `error` and `"no network"`, with the quotes kept for TextArg to
    // read.
    return {rest.left(space), rest.mid(space + 1).trimmed()};
}

// A JSON string, or a bare word for names.
std::optional<QString> TextArg(const QString& source, bool bareAllowed) {
    if (source.startsWith(QLatin1Char('"'))) {
        // Parsing as JSON lets a text carry escapes such as \n and refuses an unclosed quote or
        // anything after the closing one.
        auto doc = Platform::Json::Parse(source.toUtf8());
        if (!doc || !doc->IsString())
            return std::nullopt;
        // The length comes from the parser, so a zero character inside the text doesn't cut it
        // short.
        return QString::fromUtf8(doc->GetString(), qsizetype(doc->GetStringLength()));
    }
    // A name with a space must be quoted: `"Player One"` is read, `Player One` is refused.
    if (!bareAllowed || source.isEmpty() || source.contains(QLatin1Char(' ')))
        return std::nullopt;
    return source;
}

// "CODE TEXT": the code and the message.
std::optional<PlatformStandIn::Compliance> Result(const QString& rest) {
    const auto [codeText, messageText] = Split(rest);
    bool ok = false;
    const int code = codeText.toInt(&ok);
    // The message has to be quoted: `500 "ok"` gives code 500 and the text ok, while `500 ok`
    // gives nothing.
    const auto message = TextArg(messageText, false);
    if (!ok || !message)
        return std::nullopt;
    return PlatformStandIn::Compliance{code, *message};
}

} // namespace

bool Driver::PlatformLine(const ScriptLine& l, QString* e) {
    // Stays null until SetPlatform is called, so these lines fail on their own while the rest of
    // the script can still work.
    if (!platform) {
        *e = QStringLiteral("platform: no stand-in platform");
        return false;
    }
    const QString& what = l.words[0];
    const QString& rest = l.text;
    // With anything after it, `calls` matches no branch and ends in the error at the bottom.
    if (what == QLatin1String("calls") && rest.isEmpty()) {
        for (const QByteArray& call : platform->Calls())
            Print(call);
        return true;
    }
    if (what == QLatin1String("login")) {
        const auto [kind, arg] = Split(rest);
        AccountResult outcome;
        if (kind == QLatin1String("none") && arg.isEmpty()) {
            outcome.kind = AccountResult::Kind::None;
        } else if (kind == QLatin1String("cancel") && arg.isEmpty()) {
            outcome.kind = AccountResult::Kind::Cancelled;
        } else if (kind == QLatin1String("error") && TextArg(arg, false)) {
            outcome.kind = AccountResult::Kind::Error;
            outcome.error = *TextArg(arg, false);
        } else if (kind == QLatin1String("account") && TextArg(arg, true)) {
            outcome.kind = AccountResult::Kind::Account;
            outcome.account = PlatformStandIn::NamedAccount(*TextArg(arg, true));
        } else {
            *e = QStringLiteral("platform login: account NAME, none, cancel or error TEXT");
            return false;
        }
        platform->QueueLogin(outcome);
        return true;
    }
    if (what == QLatin1String("compliance") || what == QLatin1String("push")) {
        // Both commands take the same CODE TEXT form and differ only in how the result is handed
        // over.
        const auto result = Result(rest);
        if (!result) {
            *e = QStringLiteral("platform %1: CODE TEXT, like 500 \"ok\"").arg(what);
            return false;
        }
        if (what == QLatin1String("push")) {
            platform->Push(*result);
            Frame(); // delivered now, in the next tick
        } else {
            // Only queued: no tick follows, unlike a push, so app time doesn't move on this line.
            platform->QueueCompliance(*result);
        }
        return true;
    }
    if (what == QLatin1String("account")) {
        // Compared before any quotes are removed, so `none` clears the account while `"none"` in
        // quotes sets one of that name.
        if (rest == QLatin1String("none")) {
            platform->SetAccount(std::nullopt);
            return true;
        }
        // An empty argument or an unquoted name with spaces gives nothing here and falls through
        // to the error.
        if (const auto name = TextArg(rest, true)) {
            platform->SetAccount(PlatformStandIn::NamedAccount(*name));
            return true;
        }
        *e = QStringLiteral("platform account: NAME or none");
        return false;
    }
    *e = QStringLiteral("platform: login, compliance, push, account or calls");
    return false;
}

} // namespace Drive
