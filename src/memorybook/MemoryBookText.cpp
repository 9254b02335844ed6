/*
 * Turns the book into JSON text and back by hand. Write puts out one key per line and passes each
 * string through Escape. Read walks the text once, tracking strings and a stack of open braces,
 * and cuts out the objects below the root that hold no inner object; ParseEntry then finds their
 * fields with regular expressions and undoes the escaping. A fault doesn't end the reading: it
 * clears `whole` and adds a problem, and the other entries are kept. The key names in Write and
 * ParseEntry have to stay the same.
 */
#include "memorybook/MemoryBookText.h"
#include "platform/Text.h"
#include <vector>

namespace MemoryBookText {

using MemoryBookPanelRecords::MemoryBookData;
using MemoryBookPanelRecords::MemoryEntryData;

// The backslash must be escaped along with the others. A text of backslash and n is written as two
// backslashes and n, which Unescape turns back into the same two characters; with a single
// backslash it would come back as a line feed.
QString Escape(const QString& value) {
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString Unescape(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has no partner to form an escape with, so it is kept as an
        // ordinary character.
        if (c != u'\\' || i + 1 >= value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[i + 1];
        switch (next.unicode()) {
        case '\\':
            out += u'\\';
            break;
        case '"':
            out += u'"';
            break;
        case 'n':
            out += u'\n';
            break;
        case 'r':
            out += u'\r';
            break;
        case 't':
            out += u'\t';
            break;
        default:
            out += c;
            out += next;
        }
        // Steps over the second character of the pair; otherwise the second of two backslashes
        // would be taken as the start of another escape.
        ++i;
    }
    return out;
}

namespace {

QString Quoted(const QString& value) {
    return u'"' + Escape(value) + u'"';
}

QString Line(int indent, const QString& text) {
    return QString(indent, u' ') + text + u'\n';
}

QString KeyLine(int indent, const char* key, const QString& value, bool comma = true) {
    return Line(indent, u'"' + QLatin1String(key) + QLatin1String("\": ") + value +
                            (comma ? QStringLiteral(",") : QString()));
}

QString Bool(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// Captures what stands between two quotes, still escaped. A backslash is matched together with the
// character after it, so an escaped quote doesn't end the string. The dot covers a line feed only
// with DotMatchesEverythingOption, so patterns built from this need that option.
const QString STRING_VALUE = QStringLiteral(R"__("((?:[^"\\]|\\.)*)")__");

/// The value of `key` in one entry's text: the unescaped string, empty when the key is
/// missing, nothing when the key is there but its value can't be read.
std::optional<QString> StringField(const QString& entry, const QString& key) {
    // Each key's pattern is built once and reused for later entries. The hash is shared by all
    // calls and has no lock, so calls must not overlap on different threads.
    static QHash<QString, QRegularExpression> patterns;
    auto found = patterns.find(key);
    if (found == patterns.end())
        found = patterns.insert(
            key, Platform::Text::Regex(u'"' + key + QLatin1String(R"__("\s*:\s*)__") + STRING_VALUE,
                                       QRegularExpression::DotMatchesEverythingOption));
    // A key name quoted inside a text doesn't match, because Write puts a backslash before the
    // closing quote too, and the pattern wants the quote right after the name.
    const QRegularExpressionMatch m = found->match(entry);
    if (m.hasMatch())
        return Unescape(m.captured(1));
    // Tells a bad value from a missing key: "date": 5 gives nothing, which makes ParseEntry refuse
    // the entry, while an entry without "date" gets an empty string.
    if (entry.contains(Platform::Text::Regex(u'"' + key + QLatin1String(R"__("\s*:)__"))))
        return std::nullopt;
    return QString();
}

// Unlike the string fields, a flag can't fail: a missing key or a value that doesn't start with
// true reads as false, and no problem is reported.
bool BoolField(const QString& entry, const QString& key) {
    return entry.contains(Platform::Text::Regex(u'"' + key + QLatin1String(R"__("\s*:\s*true)__")));
}

std::optional<QStringList> TagsField(const QString& entry) {
    // A quoted string inside the brackets is matched as one piece, so a bracket within a tag
    // doesn't end the list: ["a]b", "c"] is taken whole and gives two tags.
    static const QRegularExpression list = Platform::Text::Regex(
        QLatin1String(R"__("tags"\s*:\s*\[((?:[^\]"]|)__") + STRING_VALUE + QLatin1String(R"__()*)\])__"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression item =
        Platform::Text::Regex(STRING_VALUE, QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = list.match(entry);
    if (!m.hasMatch()) {
        // A "tags" key without a readable list, such as null, makes the entry fail; without the
        // key the entry simply has no tags.
        if (entry.contains(Platform::Text::Regex(QStringLiteral(R"__("tags"\s*:)__"))))
            return std::nullopt;
        return QStringList();
    }
    QStringList tags;
    // Picks out only the quoted strings and passes over the rest: ["a", 5] gives the single tag a.
    for (auto it = item.globalMatch(m.captured(1)); it.hasNext();)
        tags << Unescape(it.next().captured(1));
    return tags;
}

// Sets `problem` only when it returns nothing, and stops at the first field that can't be read.
// Missing keys are no fault, so even an object with none of them gives an entry with empty fields.
std::optional<MemoryEntryData> ParseEntry(const QString& text, QString* problem) {
    MemoryEntryData entry;
    const std::pair<const char*, QString MemoryEntryData::*> fields[] = {
        {"id", &MemoryEntryData::id},
        {"content", &MemoryEntryData::content},
        {"date", &MemoryEntryData::date},
        {"timestamp", &MemoryEntryData::timestamp},
    };
    for (const auto& [key, member] : fields) {
        const std::optional<QString> value = StringField(text, QLatin1String(key));
        if (!value) {
            *problem = QStringLiteral("无法读取字段 %1").arg(QLatin1String(key));
            return std::nullopt;
        }
        entry.*member = *value;
    }
    entry.isAISummary = BoolField(text, QStringLiteral("isAISummary"));
    entry.isImportant = BoolField(text, QStringLiteral("isImportant"));
    std::optional<QStringList> tags = TagsField(text);
    if (!tags) {
        *problem = QStringLiteral("无法读取字段 tags");
        return std::nullopt;
    }
    entry.tags = *tags;
    return entry;
}

} // namespace

QString Write(const MemoryBookData& book) {
    QString out = Line(0, QStringLiteral("{"));
    out += KeyLine(2, "version", Quoted(book.version));
    out += KeyLine(2, "lastSavedTime", Quoted(book.lastSavedTime));
    out += Line(2, QStringLiteral("\"entries\": ["));
    for (qsizetype i = 0; i < book.entries.size(); ++i) {
        const MemoryEntryData& e = book.entries[i];
        out += Line(4, QStringLiteral("{"));
        out += KeyLine(6, "id", Quoted(e.id));
        out += KeyLine(6, "content", Quoted(e.content));
        out += KeyLine(6, "date", Quoted(e.date));
        out += KeyLine(6, "timestamp", Quoted(e.timestamp));
        out += KeyLine(6, "isAISummary", Bool(e.isAISummary));
        out += KeyLine(6, "isImportant", Bool(e.isImportant));
        QStringList tags;
        for (const QString& t : e.tags)
            tags << Quoted(t);
        // The tags come last in the object, so this line takes no comma; an entry without tags
        // gets [].
        out += KeyLine(6, "tags", u'[' + tags.join(QLatin1String(", ")) + u']', false);
        out += Line(4, i + 1 < book.entries.size() ? QStringLiteral("},") : QStringLiteral("}"));
    }
    out += Line(2, QStringLiteral("]"));
    out += Line(0, QStringLiteral("}"));
    return out;
}

ReadResult Read(const QString& text) {
    ReadResult result;
    // An object still open: where its brace stands, and whether another object began inside it.
    // One with inner objects is not parsed itself, but the inner ones are.
    struct Open {
        qsizetype start;
        bool hasInner;
    };
    std::vector<Open> open;
    bool inString = false, sawRoot = false, rootClosed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            // Jumps over the escaped character, so that \" doesn't end the string. Losing track
            // here would make braces within an entry's text count as objects.
            if (c == u'\\')
                ++i;
            else if (c == u'"')
                inString = false;
            continue;
        }
        if (c == u'"') {
            inString = true;
        } else if (c == u'{') {
            // A second object at the top level is reported but still walked through, so the
            // entries inside it join the same book.
            if (open.empty() && rootClosed) {
                result.whole = false;
                result.problems << QStringLiteral("根对象之后还有内容");
            }
            if (!open.empty())
                open.back().hasInner = true;
            open.push_back({i, false});
            sawRoot = true;
        } else if (c == u'}') {
            if (open.empty()) {
                result.whole = false;
                result.problems << QStringLiteral("多余的 }");
                continue;
            }
            const Open o = open.back();
            open.pop_back();
            if (open.empty()) {
                rootClosed = true;
                continue; // the root holds the entries; it is never one itself
            }
            if (o.hasInner)
                continue;
            QString problem;
            // Both braces belong to the cut: with the start at 10 and i at 14 it is 5 characters
            // long.
            if (std::optional<MemoryEntryData> entry =
                    ParseEntry(text.mid(o.start, i - o.start + 1), &problem)) {
                result.book.entries.append(*entry);
            } else {
                result.whole = false;
                result.problems << problem;
            }
        } else if (open.empty() && !c.isSpace() && rootClosed) {
            // Reached only after the root has closed; the same characters before the root are
            // passed over without a problem.
            result.whole = false;
            result.problems << QStringLiteral("根对象之后还有内容");
            rootClosed = false; // say it once
        }
    }
    // Entries that were closed before the cut are already in the book. A text ending in the middle
    // of its third entry gives the first two, with `whole` false.
    if (!open.empty() || inString) {
        result.whole = false;
        result.problems << QStringLiteral("文本在对象结束前被截断");
    }
    // An empty or blank text is no fault and gives an empty book with `whole` true; a text such as
    // [] has no object and is reported.
    if (!sawRoot && !text.trimmed().isEmpty()) {
        result.whole = false;
        result.problems << QStringLiteral("没有找到根对象");
    }
    return result;
}

} // namespace MemoryBookText
