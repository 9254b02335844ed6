/*
 * Splits a script line into a command and typed arguments, led by a table that gives each command
 * its argument kinds. ParseLine finds the command's row and lets each kind take its share of the
 * line from a position that only moves forward. It fails when an argument is missing, has the
 * wrong form or is left over. After success the required words and numbers are present, so code
 * that runs a command can index them directly.
 */
#include "drive/ScriptLine.h"
#include "platform/Json.h"
#include <cmath>

namespace Drive {

namespace {

enum class Arg {
    Word,         ///< one token without spaces
    OptionalWord, ///< a word that may be left out (last only)
    Integer,
    Number,  ///< a finite number
    Seconds, ///< a finite number, not negative
    Text,    ///< the rest of the line: one JSON string
    Rest,    ///< the rest of the line as written, maybe empty (last only)
};

// `args` is in the order of the line. Text and Rest use up the whole remainder, so neither can be
// followed by another argument.
struct Grammar {
    const char* name;
    QList<Arg> args;
};

const QList<Grammar>& Commands() {
    using enum Arg;
    static const QList<Grammar> table = {
        {"set", {Word, Text}},
        {"seti", {Word, Integer}},
        {"setf", {Word, Number}},
        {"delete", {Word}},
        {"get", {Word}},
        {"open", {Word}},
        {"click", {Word}},
        {"press", {Word}},
        {"release", {OptionalWord}},
        {"drag", {Word, Number, Number}},
        {"type", {Text}},
        {"key", {Word}},
        {"wait", {Seconds}},
        {"settle", {}},
        {"text", {Word}},
        {"shown", {Word}},
        {"chat", {}},
        {"prop", {Word, Word}},
        {"requests", {}},
        {"shot", {Word}},
        {"drawn", {Word}},
        {"pause", {}},
        {"resume", {}},
        {"quit", {}},
        {"kill", {}},
        {"trigger", {Word, Word}},
        {"param", {Word, Word, Word}},
        {"secrets", {Word}},
        {"disk", {Word, OptionalWord}},
        {"size", {Word}},
        {"within", {Word, Word, Number}},
        {"platform", {Word, Rest}},
    };
    return table;
}

// The next token from `pos` on, or an empty text at the end of the line.
QString NextToken(const QString& s, qsizetype& pos) {
    // Moves `pos` past the token it returns. A token is never empty, so an empty result can only
    // mean the end of the line.
    while (pos < s.size() && s[pos].isSpace())
        ++pos;
    const qsizetype start = pos;
    while (pos < s.size() && !s[pos].isSpace())
        ++pos;
    return s.mid(start, pos - start);
}

} // namespace

QStringList CommandNames() {
    QStringList names;
    for (const auto& g : Commands())
        names.append(QString::fromLatin1(g.name));
    return names;
}

bool ParseLine(const QString& source, int number, ScriptLine& out, QString* error) {
    // `error` may be null; the result is false so that callers can write `return fail(...)`.
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Cleared first, so a reused `out` carries nothing over. After a failure it may hold the
    // arguments read up to then.
    out = ScriptLine{};
    out.number = number;
    const QString line = source.trimmed();
    // `#` starts a comment only at the beginning of a line; later on it is part of an argument.
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        return true;
    qsizetype pos = 0;
    const QString name = NextToken(line, pos);
    const auto it = std::find_if(Commands().begin(), Commands().end(),
                                 [&](const Grammar& g) { return name == QLatin1String(g.name); });
    if (it == Commands().end())
        return fail(QStringLiteral("unknown command: ") + name);
    out.command = name;
    // `drag Slider 40 -5` ends with words [Slider] and numbers [40, -5]; words and numbers are
    // indexed separately.
    for (Arg arg : it->args) {
        if (arg == Arg::Rest) {
            out.text = line.mid(pos).trimmed();
            pos = line.size();
            continue;
        }
        if (arg == Arg::Text) {
            const QString rest = line.mid(pos).trimmed();
            pos = line.size();
            // The quotes belong to the argument: `type "a b"` gives the text a b, while `type a b`
            // is refused.
            auto doc = rest.isEmpty() ? std::nullopt : Platform::Json::Parse(rest.toUtf8());
            if (!doc || !doc->IsString())
                return fail(name + QStringLiteral(": TEXT must be one JSON string, like \"你好\""));
            out.text = QString::fromUtf8(doc->GetString(), qsizetype(doc->GetStringLength()));
            continue;
        }
        const QString token = NextToken(line, pos);
        if (token.isEmpty()) {
            // A word left out adds nothing to `words`, so its reader must check the size or use
            // value().
            if (arg == Arg::OptionalWord)
                continue;
            return fail(name + QStringLiteral(": too few arguments"));
        }
        bool ok = true;
        switch (arg) {
        case Arg::Word:
        case Arg::OptionalWord:
            out.words.append(token);
            break;
        case Arg::Integer:
            // toInt refuses 3.0 and values outside 32 bits through `ok`. The 0 it then returns is
            // appended, but the line fails below.
            out.numbers.append(token.toInt(&ok));
            break;
        case Arg::Number:
        case Arg::Seconds: {
            const double x = token.toDouble(&ok);
            ok = ok && std::isfinite(x) && (arg == Arg::Number || x >= 0);
            out.numbers.append(x);
            break;
        }
        // Both were handled before a token was taken; they are listed so that the switch names
        // every kind.
        case Arg::Text:
        case Arg::Rest:
            break;
        }
        if (!ok)
            return fail(QStringLiteral("%1: not a %2: %3")
                            .arg(name,
                                 arg == Arg::Integer   ? QStringLiteral("whole number")
                                 : arg == Arg::Seconds ? QStringLiteral("time in seconds")
                                                       : QStringLiteral("number"),
                                 token));
    }
    // Catches what the table has no place for, as in `settle now`.
    if (!NextToken(line, pos).isEmpty())
        return fail(name + QStringLiteral(": too many arguments"));
    return true;
}

} // namespace Drive
