/*
 * Turns a command line into an Options value and builds the matching usage text, for either of two
 * programs. Parse makes one pass from left to right and writes each option straight into its
 * field, so a repeated option keeps its last value and an absent one keeps the default from the
 * header. It stops at the first argument it can't use, with the fields before it already changed,
 * so the values count only after it returns true.
 */
#include "app/Options.h"

namespace App {

QString Options::Help(Program program) {
    const bool drive = program == Program::Drive;
    QString text = drive ? QStringLiteral("Usage: velmora-drive --data-dir DIR [options] < script\n"
                                          "Runs the app's scenes without a display, driven by a script.\n")
                         : QStringLiteral("Usage: velmora [options]\n"
                                          "Velmora: Brimmo, your colleague at the next desk.\n");
    text +=
        QStringLiteral("\nOptions:\n"
                       "  --data-dir DIR      keep the data in DIR (default: %1)\n"
                       "  --size WxH          window size in pixels (default: 540x960)\n"
                       "  --verbose           information lines in the log (they hold chat text)\n"
                       "  --now TIME          a stepped clock from this local time (2026-02-14T09:00:00)\n"
                       "  --seed N            seed of the random numbers\n"
                       "  --scene NAME        the scene that opens first\n"
                       "  --self-test         load every scene and quit\n")
            .arg(drive ? QStringLiteral("none, it is required")
                       : QStringLiteral("the system's app data folder"));
    if (!drive)
        text +=
            QStringLiteral("  --measure           write timing marks and take chat lines on standard input\n"
                           "                      (for tools/measure-window)\n");
    if (drive)
        text += QStringLiteral("  --chat-service FILE start a stand-in chat service that answers from FILE\n"
                               "  --dev-password-hash HASH  the developer panel's password hash\n"
                               "  --platform FILE     script the stand-in game platform from FILE (JSON)\n");
    text += QStringLiteral("  --help              print this text and quit\n");
    return text;
}

bool Options::Parse(const QStringList& args, QString* error, Program program) {
    // Returns false in every case, so that a branch can end with it; a null `error` only drops the
    // text.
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
            // Moving `i` on here keeps the loop from reading the value as an option. The value is
            // taken as it stands, leading dashes included.
            out = args[++i];
            return true;
        };
        QString value;
        const bool drive = program == Program::Drive;
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            // Parsing goes on, so a bad option after --help still fails.
            help = true;
        } else if (a == QLatin1String("--verbose")) {
            verbose = true;
        } else if (a == QLatin1String("--self-test")) {
            selfTest = true;
        } else if (a == QLatin1String("--data-dir")) {
            // An empty folder is refused, since an empty dataDir stands for the platform's default
            // folder.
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
            // The comma runs the conversion first and then tests `ok`: 42 passes, while -1 and
            // 0x10 are refused.
            if (!next(value) || (seed = value.toULongLong(&ok), !ok))
                return fail(QStringLiteral("--seed needs a whole number"));
        } else if (a == QLatin1String("--size")) {
            // A missing value becomes an empty list, which leaves both flags false and ends in the
            // same error as bad text. 540x960 gives two parts; 540x960x2 gives three, and `size`
            // is not touched.
            const QStringList wh = next(value) ? value.split(QLatin1Char('x')) : QStringList{};
            bool okW = false, okH = false;
            if (wh.size() == 2)
                size = QSize(wh[0].toInt(&okW), wh[1].toInt(&okH));
            // isEmpty also refuses a zero or negative side: 0x960 converts but has no area.
            if (!okW || !okH || size.isEmpty())
                return fail(QStringLiteral("--size needs WIDTHxHEIGHT"));
        } else if (!drive && a == QLatin1String("--measure")) {
            measure = true;
        } else if (drive && a == QLatin1String("--dev-password-hash")) {
            if (!next(devPasswordHash))
                return fail(QStringLiteral("--dev-password-hash needs a hash"));
        } else if (drive && a == QLatin1String("--chat-service")) {
            if (!next(chatService))
                return fail(QStringLiteral("--chat-service needs a script"));
        } else if (a == QLatin1String("--scene")) {
            if (!next(startScene))
                return fail(QStringLiteral("--scene needs a scene name"));
        } else {
            // An option of the other program ends here too: the driver reports --measure as
            // unknown.
            return fail(QStringLiteral("unknown option: %1 (--help lists the options)").arg(a));
        }
    }
    return true;
}

} // namespace App
