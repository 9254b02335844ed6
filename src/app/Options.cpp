#include "app/Options.h"

namespace App {

bool Options::Parse(const QStringList& args, QString* error) {
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto next = [&](QString& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        QString value;
        if (a == QLatin1String("--verbose")) {
            verbose = true;
        } else if (a == QLatin1String("--self-test")) {
            selfTest = true;
        } else if (a == QLatin1String("--data-dir")) {
            if (!next(dataDir) || dataDir.isEmpty())
                return fail(QStringLiteral("--data-dir needs a folder"));
        } else if (a == QLatin1String("--now")) {
            if (!next(value))
                return fail(QStringLiteral("--now needs a time like 2026-02-14T09:00:00"));
            QDateTime t = QDateTime::fromString(value, Qt::ISODate);
            if (!t.isValid())
                return fail(QStringLiteral("--now: not a time: ") + value);
            now = t;
        } else if (a == QLatin1String("--seed")) {
            bool ok = false;
            if (!next(value) || (seed = value.toULongLong(&ok), !ok))
                return fail(QStringLiteral("--seed needs a whole number"));
        } else if (a == QLatin1String("--size")) {
            const QStringList wh = next(value) ? value.split(QLatin1Char('x')) : QStringList{};
            bool okW = false, okH = false;
            if (wh.size() == 2)
                size = QSize(wh[0].toInt(&okW), wh[1].toInt(&okH));
            if (!okW || !okH || size.isEmpty())
                return fail(QStringLiteral("--size needs WIDTHxHEIGHT"));
        } else if (a == QLatin1String("--dev-password-hash")) {
            if (!next(devPasswordHash))
                return fail(QStringLiteral("--dev-password-hash needs a hash"));
        } else if (a == QLatin1String("--chat-service")) {
            if (!next(chatService))
                return fail(QStringLiteral("--chat-service needs a script"));
        } else if (a == QLatin1String("--scene")) {
            if (!next(startScene))
                return fail(QStringLiteral("--scene needs a scene name"));
        } else {
            return fail(QStringLiteral("unknown option: ") + a);
        }
    }
    return true;
}

} // namespace App
