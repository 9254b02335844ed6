/*
 * Tests a text against named lists of words and logs the entry that matched. The default
 * constructor fills the lists from text resources. Each test prepares two forms of the text, one
 * lower-cased and one also stripped of white space, and passes both to the check of one category
 * after another until one reports a hit. No method here changes the lists after construction, so
 * only the public variant switch can alter the result for the same text.
 */
#include "chat/WordFilter.h"
#include "platform/Log.h"
#include <QFile>
#include <QRegularExpression>

namespace DeepSeek {

namespace {
QStringList ReadList(const QString& name) {
    // A list that cannot be opened comes back empty, and its category then matches nothing.
    QFile file(QStringLiteral(":/text/words_%1.txt").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            out << line.trimmed();
    return out;
}

// Applied to the text and to the entries alike, so that both sides compare in the same form. The
// Unicode option lets \s cover wide spaces such as U+3000 as well.
QString Packed(const QString& text) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return QString(text).remove(spaces).toLower();
}

bool IsAscii(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

/// `word` in `text` with no ASCII letter right before or after it.
bool ContainsBounded(const QString& text, const QString& word) {
    // A rejected hit does not end the search: in "java av" the hit at 1 fails because of the "j"
    // before it, and the one at 5 then counts.
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        const qsizetype end = at + word.size();
        if ((at == 0 || !IsAsciiLetter(text.at(at - 1))) &&
            (end >= text.size() || !IsAsciiLetter(text.at(end))))
            return true;
    }
    return false;
}
} // namespace

WordFilter::WordFilter()
    : WordFilter({{QStringLiteral("色情"), ReadList(QStringLiteral("porn"))},
                  {QStringLiteral("中国领导人"), ReadList(QStringLiteral("leaders"))},
                  {QStringLiteral("中国党派"), ReadList(QStringLiteral("parties"))},
                  {QStringLiteral("台湾"), ReadList(QStringLiteral("taiwan"))},
                  {QStringLiteral("香港"), ReadList(QStringLiteral("hongkong"))},
                  {QStringLiteral("邪教"), ReadList(QStringLiteral("cults"))}}) {}

WordFilter::WordFilter(QList<Category> list)
    : categories(std::move(list)) {}

bool WordFilter::ContainsSensitiveWords(const QString& text) const {
    if (text.isEmpty())
        return false;
    const QString spaced = text.toLower();
    const QString packed = Packed(text);
    return std::any_of(categories.begin(), categories.end(),
                       [&](const Category& c) { return DetectKeywords(spaced, packed, c); });
}

bool WordFilter::DetectKeywords(const QString& spaced, const QString& packed,
                                const Category& category) const {
    // Tied to the category's name and not to its position, so a custom list gets the digit
    // spellings only under this exact name.
    const bool variants = enableVariantDetection && category.name == QStringLiteral("色情");
    for (const QString& keyword : category.keywords) {
        const QString k = Packed(keyword);
        if (k.isEmpty())
            continue;
        const bool found = IsAscii(k) ? ContainsBounded(spaced, k) : packed.contains(k);
        if (found) {
            qCWarning(lcApp).noquote() << QStringLiteral("检测到[%1]敏感词: %2").arg(category.name, keyword);
            return true;
        }
        // One-character entries are left out: 人 would become a bare "8" and match almost any
        // number.
        if (variants && k.size() >= 2 && !IsAscii(k)) {
            const QString v = ConvertToNumeric(k);
            // An entry without a mapped character comes back unchanged and was already sought
            // above.
            if (v != k && packed.contains(v)) {
                qCWarning(lcApp).noquote()
                    << QStringLiteral("检测到[%1]变体敏感词: %2").arg(category.name, keyword);
                return true;
            }
        }
    }
    return false;
}

// Replaces character by character and keeps what the map lacks, so 日本 becomes "6本".
QString WordFilter::ConvertToNumeric(const QString& keyword) {
    static const QHash<QChar, QString> map{
        {u'日', QStringLiteral("6")}, {u'工', QStringLiteral("7")}, {u'月', QStringLiteral("8")},
        {u'曰', QStringLiteral("6")}, {u'人', QStringLiteral("8")}, {u'土', QStringLiteral("5")},
        {u'女', QStringLiteral("3")}, {u'十', QStringLiteral("1")}, {u'木', QStringLiteral("5")},
        {u'千', QStringLiteral("1")}, {u'1', QStringLiteral("1")},  {u'2', QStringLiteral("2")}};
    QString out;
    for (QChar c : keyword)
        out += map.value(c, QString(c));
    return out;
}

} // namespace DeepSeek
