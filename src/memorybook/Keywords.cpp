/*
 * Picks keywords out of a message, sorts a keyword into a kind and sums up a conversation, all by
 * looking for fixed Chinese words in the text. Extraction and summary share CuePhrase, which cuts
 * a short piece starting at a cue word; they differ in how much they take and which punctuation
 * they strip. Nothing is kept between calls except constant tables and expressions built on first
 * use. Table order matters throughout, because limits and first matches favour the earlier words.
 */
#include "memorybook/Keywords.h"
#include "platform/Text.h"
#include <QSet>

namespace DeepSeek::MemoryBook {

namespace {

// Splits a table written as one literal at each "、", so that character can't be part of a word.
QStringList Words(const char16_t* joined) {
    return QString::fromUtf16(joined).split(u'、');
}

/// The one-character members of the stop-word list: the only ones a per-character test meets.
const QSet<QChar>& StopCharacters() {
    static const QSet<QChar> set = [] {
        QSet<QChar> s;
        // The compiler joins these literals into one, so a word may run across two of them, as "如"
        // and "果" do. A new word at a literal's edge needs its own "、" or it fuses with its
        // neighbour.
        for (const QString& w : Words(u"的、了、是、在、我、有、和、就、不、人、都、一、一个、上、也、很、到"
                                      u"、说、要、去、你、会、着、没有、"
                                      u"看、好、自己、这、那、么、她、他、它、们、这个、那个、什么、怎么、如"
                                      u"果、因为、所以、但是、但、还是、"
                                      u"或者、虽然、然后、接着、可以、可能、应该、需要、想、觉得、知道、认为"
                                      u"、看到、听到、其实、当然、比较、"
                                      u"非常、特别、真是、确实、已经、正在、以后、时候、地方、一点、一些、每"
                                      u"次、还有、只有、只能、这样、那样、"
                                      u"怎么样、多少、几、为什么、哪个、哪、谁、呢、吧、啊、啦、呀、呗、哦、"
                                      u"哈、嗯、哎、唉、诶、喔、噢、呃、"
                                      u"嘞、的话、地说、得、地、而、而且、则、即、若、倘若"))
            if (w.size() == 1)
                s.insert(w[0]);
        return s;
    }();
    return set;
}

const QStringList& PhraseStopWords() {
    static const QStringList list =
        Words(u"你、我、他、她、它、我们、你们、他们、她们、它们、这个、那个、哪个、什么、"
              u"怎么、怎么样、多少、几个、为什么、因为、所以、如果、虽然、但是、不过、然后");
    return list;
}

// The share of characters that aren't stop characters: "今天天气很好" loses "很" and "好", which leaves 4
// of 6, about 0.67. The empty phrase returns early to avoid dividing by zero.
double MeaningfulShare(const QString& phrase) {
    if (phrase.isEmpty())
        return 0;
    int meaningful = 0;
    for (const QChar c : phrase)
        if (!StopCharacters().contains(c))
            ++meaningful;
    return double(meaningful) / double(phrase.size());
}

QStringList MeaningfulPhrases(const QString& message) {
    static const QRegularExpression parenthesised =
        Platform::Text::Regex(QStringLiteral("[（\\(][^）\\)]*[）\\)]"));
    // Matching is greedy and runs don't overlap: 20 ideographs in a row give pieces of 12 and 8,
    // while 14 give one of 12 and the last 2 are dropped.
    static const QRegularExpression run =
        Platform::Text::Regex(QStringLiteral("([\\x{4e00}-\\x{9fa5}]{4,12})"));
    QString text = message;
    // Bracketed asides go first, and the text around them closes up: "今天（笑）天气" becomes the single
    // run "今天天气".
    text.remove(parenthesised);
    text = text.trimmed();
    QStringList out;
    for (auto it = run.globalMatch(text); it.hasNext();) {
        const QString phrase = it.next().captured(1);
        bool stop = false;
        for (const QString& w : PhraseStopWords())
            stop = stop || phrase.startsWith(w); // also the phrase that is a stop word
        // A share of exactly 0.5 still passes, so a phrase of four may hold two stop characters.
        if (stop || MeaningfulShare(phrase) < 0.5 || out.contains(phrase))
            continue;
        out << phrase;
    }
    return out;
}

/// From the first occurrence of `cue`: the cue and at most `after` units, with the
/// characters of `strip` removed; nothing when the cue is missing or ends the message, or
/// when the result is no longer than the cue.
QString CuePhrase(const QString& message, const QString& cue, int after, const QRegularExpression& strip) {
    const qsizetype at = message.indexOf(cue);
    // With cue "喜欢", "我喜欢猫" gives "喜欢猫", and "我喜欢" gives nothing because no text follows the cue.
    if (at < 0 || at + cue.size() >= message.size())
        return {};
    QString piece = Platform::Text::Mid(message, at, cue.size() + after);
    // Stripping comes after the cut, so punctuation uses up part of `after`. It also comes before
    // the length test, which turns "喜欢。" into nothing.
    piece.remove(strip);
    return piece.size() > cue.size() ? piece : QString();
}

const QRegularExpression& KeywordPunctuation() {
    static const QRegularExpression r =
        Platform::Text::Regex(QStringLiteral("[，。！？、；：\"'【】（）\\(\\)\\[\\]]"));
    return r;
}

// Unlike the keyword set, this one leaves ASCII round and square brackets in place.
const QRegularExpression& SummaryPunctuation() {
    static const QRegularExpression r = Platform::Text::Regex(QStringLiteral("[，。！？、；：\"'【】（）]"));
    return r;
}

} // namespace

// "我喜欢猫" gives "喜欢", then "喜欢猫": the whole run is refused as a phrase because it starts with "我",
// the emotion table finds the bare word, and the cue adds what follows it.
QStringList ExtractKeywords(const QString& message, int maxKeywords) {
    QStringList all = MeaningfulPhrases(message);
    for (const QString& w : Words(u"喜欢、开心、高兴、快乐、满意、棒、赞、好、兴奋、期待、感兴趣、享受、感激"
                                  u"、惊喜、激动、热爱、幸福") +
                                Words(u"讨厌、生气、难过、伤心、不满、失望、沮丧、焦虑、担心、害怕、恐惧、烦"
                                      u"躁、郁闷、无奈、无趣、疲惫"))
        if (message.contains(w))
            all << w;
    for (const QString& cue : Words(u"喜欢、爱、偏好、想要、想、讨厌、不喜欢、习惯、擅长"))
        if (const QString p = CuePhrase(message, cue, 8, KeywordPunctuation()); !p.isEmpty())
            all << p;
    QStringList out;
    // The limit applies to the combined list, so a message with enough phrases leaves no room for
    // emotion words or cues. Only equal texts count as repeats.
    for (const QString& k : all)
        if (!out.contains(k) && out.size() < maxKeywords)
            out << k;
    return out;
}

MemoryBookDataType ClassifyKeyword(const QString& keyword) {
    // This must come before the table, whose first row holds "喜欢" and would make every "不喜欢" a
    // preference.
    if (keyword.contains(QStringLiteral("不喜欢")))
        return MemoryBookDataType::Dislike;
    static const std::pair<const char16_t*, MemoryBookDataType> TABLE[] = {
        {u"喜欢、爱、想要、偏好", MemoryBookDataType::Preference},
        {u"开心、难过、生气、兴奋、失望、担心", MemoryBookDataType::Emotion},
        {u"想、期待、希望、感兴趣", MemoryBookDataType::Interest},
        {u"讨厌、不喜欢、厌烦、厌倦", MemoryBookDataType::Dislike},
        {u"擅长、习惯、会、能、懂得", MemoryBookDataType::Personality},
    };
    // The first matching row wins: "想要猫" is a preference through "想要" and never reaches "想" in the
    // interest row. A keyword without a match is Custom.
    for (const auto& [words, type] : TABLE)
        for (const QString& w : Words(words))
            if (keyword.contains(w))
                return type;
    return MemoryBookDataType::Custom;
}

QString CreateSummaryFromHistory(const QList<ConversationEntry>& history) {
    int users = 0, replies = 0;
    QStringList all;
    for (const ConversationEntry& e : history) {
        (e.isUserMessage ? users : replies)++;
        all << e.message;
    }
    // The space keeps a word from forming out of the end of one message and the start of the next.
    const QString joined = all.join(u' ');

    static const std::pair<const char16_t*, const char16_t*> TOPICS[] = {
        {u"游戏", u"游戏"}, {u"动漫", u"动漫"}, {u"电影", u"电影"},     {u"音乐", u"音乐"},
        {u"读书", u"阅读"}, {u"编程", u"编程"}, {u"代码", u"编程"},     {u"工作", u"工作"},
        {u"学习", u"学习"}, {u"旅行", u"旅行"}, {u"美食", u"美食"},     {u"运动", u"运动"},
        {u"科技", u"科技"}, {u"聊天", u"闲聊"}, {u"问题", u"问题讨论"},
    };
    QStringList topics;
    // Two cues can lead to one topic, as "编程" and "代码" do, hence the check on the topic and not on
    // the cue.
    for (const auto& [cue, topic] : TOPICS)
        if (topics.size() < 5 && joined.contains(QString::fromUtf16(cue)) &&
            !topics.contains(QString::fromUtf16(topic)))
            topics << QString::fromUtf16(topic);

    QStringList preferences;
    for (const ConversationEntry& e : history) {
        if (!e.isUserMessage)
            continue;
        for (const QString& cue : Words(u"喜欢、爱、想要、讨厌、不喜欢、擅长")) {
            const QString p = CuePhrase(e.message, cue, 10, SummaryPunctuation());
            if (!p.isEmpty() && !preferences.contains(p) && preferences.size() < 3)
                preferences << p;
        }
    }

    QStringList emotions;
    for (const QString& w : Words(u"开心、高兴、快乐、满意、难过、伤心、生气、沮丧、担心、焦虑、期待、兴奋、"
                                  u"无聊、疲惫、放松、轻松、有趣"))
        if (joined.contains(w))
            emotions << w;

    QStringList highlights;
    // Looks at the last ten messages, replies included, from the oldest on; qMax keeps the start
    // at 0 for a shorter history. With 12 messages it starts at index 2.
    for (qsizetype i = qMax(qsizetype(0), history.size() - 10); i < history.size() && highlights.size() < 2;
         ++i) {
        const ConversationEntry& e = history[i];
        if (!e.isUserMessage || e.message.size() <= 20)
            continue;
        // A message of 21 to 25 units is quoted whole; a longer one is cut to 25 and gets the
        // dots.
        const QString text =
            e.message.size() > 25 ? Platform::Text::Cut(e.message, 25) + QLatin1String("...") : e.message;
        highlights << QStringLiteral("用户说: \"%1\"").arg(text);
    }

    QString out = QStringLiteral("本次对话: %1条用户消息 + %2条AI回复\n").arg(users).arg(replies);
    const std::pair<const char16_t*, QString> lines[] = {
        {u"主要话题: ", topics.join(u'、')},
        {u"用户偏好: ", preferences.join(u'，')},
        {u"情感状态: ", emotions.join(u'，')},
        {u"对话亮点: ", highlights.join(u'；')},
    };
    for (const auto& [head, list] : lines)
        if (!list.isEmpty())
            out += QString::fromUtf16(head) + list + u'\n';
    while (!out.isEmpty() && out.back().isSpace())
        out.chop(1);
    return out;
}

} // namespace DeepSeek::MemoryBook
