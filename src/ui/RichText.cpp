/*
 * Turns a small tag language into Qt rich text, or strips it. Walk cuts the input into text and
 * tags, Parse decides whether a tag is understood, and the callbacks of ToStyled and StripTags
 * keep a stack of open names to decide whether a closing tag has something to close. Whatever is
 * refused at either step comes out as text, so no input is dropped as malformed.
 */
#include "ui/RichText.h"
#include <QColor>
#include <QRegularExpression>
#include <QStringList>

namespace Ui::RichText {

namespace {
struct Tag {
    QString name; // size, color, b
    // For a closing tag this is non-empty merely to mark it as understood; ToStyled writes the
    // span ends itself.
    QString open; // the rich-text opening, empty when the tag is not understood
    bool closing = false;
};

// Reads "#RRGGBBAA" as red, green, blue, alpha (QColor would take the first pair as alpha).
QString CssColour(const QString& value) {
    QColor c;
    static const QRegularExpression rgba(QStringLiteral("^#([0-9a-fA-F]{6})([0-9a-fA-F]{2})$"));
    // "#11223380" becomes rgba(17,34,51,0.502). With FF as the last pair the colour is opaque and
    // comes out as plain "#112233".
    if (const auto m = rgba.match(value); m.hasMatch()) {
        c = QColor::fromString(QLatin1Char('#') + m.captured(1));
        c.setAlpha(m.captured(2).toInt(nullptr, 16));
    } else {
        c = QColor::fromString(value);
    }
    if (!c.isValid())
        return {};
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alphaF(), 0, 'g', 3);
}

Tag Parse(const QString& inside) {
    // The pattern is anchored at both ends, so a space or an unknown name makes the whole tag
    // text. Names match in any case and are lowered below, so that an opening and its closing
    // compare equal on the stack.
    static const QRegularExpression form(QStringLiteral("^(/?)(size|color|b)(?:=([^<>\\s]+))?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(inside);
    if (!m.hasMatch())
        return {};
    Tag tag{m.captured(2).toLower(), {}, !m.captured(1).isEmpty()};
    const QString value = m.captured(3);
    // A closing tag that carries a value is not understood.
    if (tag.closing)
        return value.isEmpty() ? Tag{tag.name, QStringLiteral("</span>"), true} : Tag{};
    if (tag.name == QLatin1String("b") && value.isEmpty())
        tag.open = QStringLiteral("<span style=\"font-weight:bold\">");
    else if (tag.name == QLatin1String("color") && !CssColour(value).isEmpty())
        tag.open = QStringLiteral("<span style=\"color:%1\">").arg(CssColour(value));
    else if (tag.name == QLatin1String("size")) {
        // Just the captured digits go into the style, and a bare number is taken as pixels. On a
        // mismatch `open` stays empty, which makes Walk show the tag as text.
        static const QRegularExpression number(QStringLiteral("^(\\d+(?:\\.\\d+)?)(%|px)?$"));
        if (const auto n = number.match(value); n.hasMatch())
            tag.open = n.captured(2) == QLatin1String("%")
                           ? QStringLiteral("<span style=\"font-size:%1%\">").arg(n.captured(1))
                           : QStringLiteral("<span style=\"font-size:%1px\">").arg(n.captured(1));
    }
    return tag;
}

QString EscapeRun(const QString& text) {
    // Escaping comes first; the other way round, the inserted line breaks would be escaped too.
    QString out = Escape(text);
    out.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return out;
}

// Walks the tagged text, handing each piece of text and each understood tag to the sinks.
template <class OnText, class OnTag> void Walk(const QString& tagged, OnText onText, OnTag onTag) {
    qsizetype i = 0;
    while (i < tagged.size()) {
        const qsizetype lt = tagged.indexOf(QLatin1Char('<'), i);
        if (lt < 0)
            break;
        const qsizetype gt = tagged.indexOf(QLatin1Char('>'), lt + 1);
        const qsizetype nextLt = tagged.indexOf(QLatin1Char('<'), lt + 1);
        if (gt < 0)
            break;
        // In "a < b <b>x" the first "<" meets another before any ">", so "a < b " goes out as text
        // and the scan resumes at the real tag.
        if (nextLt >= 0 && nextLt < gt) { // "<" that starts no tag
            onText(tagged.mid(i, nextLt - i));
            i = nextLt;
            continue;
        }
        onText(tagged.mid(i, lt - i));
        const Tag tag = Parse(tagged.mid(lt + 1, gt - lt - 1));
        if (tag.open.isEmpty() || !onTag(tag))
            onText(tagged.mid(lt, gt + 1 - lt));
        i = gt + 1;
    }
    onText(tagged.mid(i));
}
} // namespace

QString Escape(const QString& text) {
    return text.toHtmlEscaped();
}

QString EscapeTags(const QString& text) {
    QString out = text;
    // The joiner becomes the first character inside the brackets, where Parse's pattern can't
    // match it. It stays in the text, also after StripTags.
    out.replace(QLatin1Char('<'), QStringLiteral("<\u2060"));
    return out;
}

QString ToStyled(const QString& tagged) {
    QString out = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    QStringList open; // names of the tags open, innermost last
    Walk(
        tagged, [&](const QString& text) { out += EscapeRun(text); },
        [&](const Tag& tag) {
            if (!tag.closing) {
                open.append(tag.name);
                out += tag.open;
                return true;
            }
            // With size and b open, closing size finds index 0 and writes two span ends. A later
            // closing b then finds nothing open and is shown as text.
            const qsizetype at = open.lastIndexOf(tag.name);
            if (at < 0)
                return false; // a closing tag with nothing to close is text
            // Closing an outer tag closes the ones opened inside it too.
            for (qsizetype k = open.size(); k > at; --k)
                out += QStringLiteral("</span>");
            open.resize(at);
            return true;
        });
    for (qsizetype k = 0; k < open.size(); ++k)
        out += QStringLiteral("</span>");
    return out + QStringLiteral("</span>");
}

QString StripTags(const QString& tagged) {
    QString out;
    QStringList open;
    // Follows the same stack rules as ToStyled, so both agree on which closing tags are text;
    // change them together.
    Walk(
        tagged, [&](const QString& text) { out += text; },
        [&](const Tag& tag) {
            if (!tag.closing) {
                open.append(tag.name);
                return true;
            }
            const qsizetype at = open.lastIndexOf(tag.name);
            if (at < 0)
                return false;
            open.resize(at);
            return true;
        });
    return out;
}

} // namespace Ui::RichText
