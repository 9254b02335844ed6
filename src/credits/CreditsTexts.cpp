/*
 * Turns a small "key: text" resource into the rich text of the credits pages. The resource is
 * parsed once, on first use, and the shared result feeds the two list builders, while the
 * thank-you line is built from the player's name alone. The builders only join strings and nest
 * size and colour tags, so the name, which the player types, is the one part that gets escaped.
 */
#include "credits/CreditsTexts.h"
#include "platform/Log.h"
#include "ui/RichText.h"
#include <QFile>
#include <QTextBoundaryFinder>

namespace Developer {

namespace {
const QString PINK = QStringLiteral("#E91E63");
const QString BLACK = QStringLiteral("#000000");

QString Coloured(const QString& colour, const QString& text) {
    // Both values go in with one arg() call, so a "%1" or "%2" inside the text is not taken for a
    // placeholder.
    return QStringLiteral("<color=%1>%2</color>").arg(colour, text);
}

// The thank-you line has room for about two lines of the name in its large size, some 18
// full-width characters (a Latin letter or digit counts a little over half of one). A longer
// name is cut after whole characters and ends in "…" there; it is kept whole everywhere else.
constexpr double MAX_THANKED_WIDTH = 18;

double WidthOf(QStringView character) {
    // Judged by the first code unit: Latin and Cyrillic count 0.6, while ideographs and emoji,
    // which start with a surrogate, count 1.
    return character.front().unicode() < 0x1100 ? 0.6 : 1;
}

// Tracks the last end that still leaves room for the ellipsis. With 18 ideographs the width
// reaches 18 and the name stays whole; with 19 it passes the limit, so the first 17 and "…" are
// returned, again 18 wide.
QString Shortened(const QString& name) {
    // Grapheme boundaries keep surrogate pairs and combining marks together at the cut.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    qsizetype start = 0, cut = 0;
    double width = 0;
    // toNextBoundary() gives -1 past the end, which ends the loop; an empty name falls through
    // unchanged.
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        width += WidthOf(QStringView(name).mid(start, end - start));
        if (width > MAX_THANKED_WIDTH)
            return name.left(cut) + QStringLiteral("…");
        if (width <= MAX_THANKED_WIDTH - 1) // room left for the "…"
            cut = end;
        start = end;
    }
    return name;
}
} // namespace

CreditsTexts CreditsTexts::Parse(const QString& text) {
    // A repeated single key keeps its last value, while roles and sound lines add up in file
    // order.
    CreditsTexts t;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the first colon separates, so the text itself may contain more of them.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = line.left(colon).trimmed(), value = line.mid(colon + 1).trimmed();
        if (key == QLatin1String("organiser"))
            t.organiser = value;
        else if (key == QLatin1String("testers"))
            t.testers = value;
        else if (key == QLatin1String("soundTitle"))
            t.soundTitle = value;
        else if (key == QLatin1String("soundLine"))
            t.soundLines.append(value);
        else if (key == QLatin1String("soundNote"))
            t.soundNote = value;
        else if (key == QLatin1String("role")) {
            const qsizetype bar = value.indexOf(QLatin1Char('|'));
            // A role needs a "|" with something before it: "Art | Kai" gives the pair "Art" and
            // "Kai", and a line without the bar is skipped.
            if (bar > 0)
                t.roles.append({value.left(bar).trimmed(), value.mid(bar + 1).trimmed()});
        }
    }
    return t;
}

const CreditsTexts& CreditsTexts::Shipped() {
    // A static local runs this once, even with several threads. A failed read is kept as well: the
    // texts then stay empty until the app restarts.
    static const CreditsTexts shipped = [] {
        QFile file(QStringLiteral(":/text/credits.txt"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcApp) << "[CreditsPanel] the credits text is missing";
            return CreditsTexts{};
        }
        return Parse(QString::fromUtf8(file.readAll()));
    }();
    return shipped;
}

QString CreditsTexts::ThankYou(const QString& playerName) {
    // Shortened before it is escaped, so that the width counts what is shown and the cut cannot
    // fall inside an escape.
    return QStringLiteral("<size=36>感谢 <size=55>") + Ui::RichText::EscapeTags(Shortened(playerName)) +
           QStringLiteral("</size> 的游玩与支持，\n有了你，《Velmora》才能更加美好</size>");
}

QString CreditsTexts::CreditsList() const {
    // The stated return type makes a real QString inside the lambda, even in a build where +
    // yields a builder that refers to its operands.
    const auto line = [](const QString& inner) -> QString {
        return QStringLiteral("<size=110%>") + inner + QStringLiteral("</size>\n");
    };
    QString out = line(Coloured(PINK, QStringLiteral("主催/策划/编辑:")));
    out += line(Coloured(BLACK, organiser));
    for (qsizetype i = 0; i < roles.size(); ++i) {
        out += line(QString(Coloured(PINK, roles[i].first + QStringLiteral(": ")) +
                            Coloured(BLACK, roles[i].second)));
        // One blank line parts the last role from the testers; with no roles there is none.
        if (i == roles.size() - 1)
            out += QLatin1Char('\n');
    }
    out += line(Coloured(PINK, QStringLiteral("测试人员名单:")));
    out += Coloured(BLACK, testers);
    return out;
}

QString CreditsTexts::SoundCredits() const {
    QString out = QStringLiteral("<size=120%>") + Coloured(PINK, soundTitle) + QStringLiteral("</size>\n\n");
    out += QStringLiteral("<size=95%><color=#000000>");
    out += soundLines.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
    // Nested in the black 95% block, so the note's own size and pink hold only up to its closing
    // tags.
    out += QStringLiteral("<size=85%>") + Coloured(PINK, soundNote) + QStringLiteral("</size>");
    out += QStringLiteral("</color></size>");
    return out;
}

} // namespace Developer
