/*
 * Splits Chinese text into words with a small built-in dictionary and rates its sentiment from
 * fixed word lists. The analyzer tokenizes the text, lets degree words and negations adjust the
 * word that follows, and averages the scored words into one value with a confidence. Phrase
 * extraction is separate and uses no dictionary, only a character test. The tables are built on
 * first use and only read afterwards, so several threads can share them.
 */
#include "memory/ChineseLexicon.h"
#include "memory/MemoryText.h"
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace DeepSeek {

namespace {

QStringList Words(const char* spaced) {
    return QString::fromUtf8(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// The initialisation of a local static runs once even when threads race for it, which matters if
// the first call comes from a worker.
const QHash<QString, WordType>& EnhancedChineseNLP::ChineseDictionary() {
    static const QHash<QString, WordType> table = [] {
        QHash<QString, WordType> t;
        const std::pair<const char*, WordType> groups[] = {
            {"游戏 音乐 电影 书籍 运动 旅行 美食 摄影 编程 工作 生活", WordType::Noun},
            // 学习, 喜欢, 讨厌 and 爱 are verbs: only nouns can be a message's main topic.
            {"跑步 游泳 想要 需要 希望 学习 喜欢 讨厌 爱", WordType::Verb},
            {"开心 快乐 难过 兴奋 满意 失望 有趣 无聊 精彩", WordType::Adjective},
            {"热爱 厌恶 着迷", WordType::Emotion},
            {"非常 很 特别 超级 极其 稍微 比较 有点 相当 略微 格外", WordType::Adverb},
        };
        // `insert` replaces an existing entry, so a word listed in two groups would take the type
        // of the later group.
        for (const auto& [words, type] : groups)
            for (const QString& w : Words(words))
                t.insert(w, type);
        return t;
    }();
    return table;
}

// At each position tries the longest piece first and shortens it until the dictionary knows it.
// "我爱音乐" gives 我 as Unknown at 0, 爱 as Verb at 1 and 音乐 as Noun at 2. Positions count UTF-16
// units, and the tokens together cover the whole text.
QList<Token> EnhancedChineseNLP::Tokenize(const QString& text, int maxWordLength) {
    const auto& dictionary = ChineseDictionary();
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        bool hit = false;
        for (qsizetype len = std::min<qsizetype>(maxWordLength, text.size() - i); len >= 1; --len) {
            const auto found = dictionary.constFind(text.mid(i, len));
            if (found != dictionary.cend()) {
                tokens.append({found.key(), found.value(), int(i)});
                i += len;
                hit = true;
                break;
            }
        }
        if (!hit) {
            tokens.append({text.mid(i, 1), WordType::Unknown, int(i)});
            // Moving on by one unit guarantees progress, so the loop ends on text with no known
            // word.
            ++i;
        }
    }
    return tokens;
}

// Lists each distinct run of Chinese characters once, ordered by start and then by length. For
// "喜欢音" with lengths 2 to 3 the result is 喜欢, 喜欢音, 欢音. The work grows with the text length times
// the range of lengths, so keep that range small.
QStringList EnhancedChineseNLP::ExtractChinesePhrases(const QString& text, int minLen, int maxLen) {
    QStringList out;
    QSet<QString> seen;
    // A minimum of 0 would let empty phrases through, because `IsAllChinese` is true for an empty
    // text.
    if (maxLen < minLen || minLen <= 0)
        return out;
    for (qsizetype start = 0; start + minLen <= text.size(); ++start)
        for (qsizetype len = minLen; len <= maxLen && start + len <= text.size(); ++len) {
            const QString phrase = text.mid(start, len);
            if (IsAllChinese(phrase) && !seen.contains(phrase)) {
                seen.insert(phrase);
                out.append(phrase);
            }
        }
    return out;
}

bool EnhancedChineseNLP::IsAllChinese(const QString& text) {
    for (const QChar c : text)
        if (!MemoryText::IsCjk(c))
            return false;
    return true;
}

namespace {

struct SentimentTables {
    QHash<QString, QString> domainOf; // lexicon word -> domain
    QHash<QString, float> intensity;
    QHash<QString, NegationType> negation;
    QSet<QString> positive, negative;
};

const SentimentTables& Tables() {
    static const SentimentTables t = [] {
        SentimentTables s;
        for (const QString& w : Words("电影 音乐 游戏 动漫 小说"))
            s.domainOf.insert(w, QStringLiteral("entertainment"));
        for (const QString& w : Words("吃饭 睡觉 旅行 运动 购物"))
            s.domainOf.insert(w, QStringLiteral("life"));
        for (const QString& w : Words("工作 学习 考试 项目"))
            s.domainOf.insert(w, QStringLiteral("work"));
        const std::pair<const char*, float> modifiers[] = {
            {"非常", 2.0f}, {"特别", 1.8f}, {"很", 1.5f},   {"比较", 1.2f}, {"稍微", 0.8f}, {"有点", 0.7f},
            {"超级", 2.5f}, {"相当", 1.5f}, {"略微", 0.7f}, {"格外", 1.6f}, {"极其", 3.0f}};
        for (const auto& [w, x] : modifiers)
            s.intensity.insert(QString::fromUtf8(w), x);
        const std::pair<const char*, NegationType> negations[] = {
            {"不", NegationType::Normal},      {"没有", NegationType::Strong},
            {"从未", NegationType::Permanent}, {"从来没", NegationType::Permanent},
            {"不想", NegationType::Desire},    {"不愿意", NegationType::Desire},
            {"不要", NegationType::Desire},    {"别", NegationType::Normal}};
        for (const auto& [w, x] : negations)
            s.negation.insert(QString::fromUtf8(w), x);
        for (const QString& w :
             Words("喜欢 爱 喜爱 开心 快乐 高兴 兴奋 满意 舒服 愉快 棒 好 不错 优秀 完美 精彩 有趣 酷 "
                   "赞 厉害 想 希望 愿意 想要 热爱 着迷 期待 盼望 渴望 幸福 满足"))
            s.positive.insert(w);
        for (const QString& w :
             Words("讨厌 恨 不喜欢 生气 愤怒 难过 伤心 失望 不爽 烦 恶心 糟糕 差 烂 垃圾 无聊 厌倦 "
                   "害怕 担心 焦虑 不想 不愿意 拒绝 厌恶 反感 悲伤 沮丧 烦躁 不安"))
            s.negative.insert(w);
        return s;
    }();
    return t;
}

} // namespace

// A listed word starts at 0.5 or -0.5, is scaled by the intensity and then turned by the negation.
// 喜欢 with intensity 1.5 and a Normal negation gives 0.5 * 1.5 * -0.8 = -0.6. A word in neither
// list stays at zero whatever precedes it.
float EnhancedSentimentAnalyzer::CalculateWordScore(const QString& word, float intensity,
                                                    NegationType negation) {
    const auto& t = Tables();
    float score = t.positive.contains(word) ? 0.5f : t.negative.contains(word) ? -0.5f : 0.0f;
    score *= intensity;
    switch (negation) {
    case NegationType::Normal:
        return score * -0.8f;
    case NegationType::Strong:
        return score * -1.2f;
    case NegationType::Permanent:
        return score * -1.5f;
    case NegationType::Desire:
        // Desire does not flip the sign but forces it negative, so a liked and a disliked word
        // both come out at or below zero.
        return -std::abs(score);
    case NegationType::None:
        break;
    }
    return score;
}

SentimentAnalysisResult EnhancedSentimentAnalyzer::AnalyzeWithContext(const QString& text) {
    const auto& t = Tables();
    SentimentAnalysisResult result;
    const QList<Token> tokens = EnhancedChineseNLP::Tokenize(text, 4);
    int count = 0;
    float intensity = 1.0f;
    NegationType negation = NegationType::None;
    for (const Token& token : tokens) {
        // A modifier scores nothing itself and waits for the next word. A second modifier replaces
        // the first instead of multiplying with it: 非常 followed by 很 leaves 1.5.
        if (const auto m = t.intensity.constFind(token.Word); m != t.intensity.cend()) {
            intensity = m.value();
            continue;
        }
        if (const auto n = t.negation.constFind(token.Word); n != t.negation.cend()) {
            negation = n.value();
            continue;
        }
        const float score = CalculateWordScore(token.Word, intensity, negation);
        // Neutral words are left out of the count, so they do not pull the average towards zero.
        if (score != 0) {
            result.OverallScore += score;
            ++count;
            if (const auto d = t.domainOf.constFind(token.Word); d != t.domainOf.cend())
                result.DomainScores[d.value()] += score;
        }
        // Cleared after any other token, also a neutral or unknown one, so a negation or modifier
        // reaches no further than the next ordinary token.
        negation = NegationType::None;
        intensity = 1.0f;
    }
    // The test avoids a division by zero, and `tanh` squeezes the average into -1 to 1. "很开心"
    // averages 0.75 and ends near 0.64.
    if (count >= 1)
        result.OverallScore = std::tanh(result.OverallScore / float(count));
    if (!tokens.isEmpty()) {
        qsizetype known = 0;
        for (const Token& token : tokens)
            known += token.Type != WordType::Unknown;
        // Scored words weigh 0.7 and reach their full share at three; the share of dictionary
        // words weighs 0.3. "很开心" has one scored word and two known tokens of two, giving about
        // 0.23 + 0.3 = 0.53.
        result.Confidence =
            std::min(float(count) / 3.0f, 1.0f) * 0.7f + float(known) / float(tokens.size()) * 0.3f;
    }
    return result;
}

} // namespace DeepSeek
