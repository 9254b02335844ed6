/*
 * Classifies a message with fixed Chinese patterns and word lists. RecognizeIntent takes the
 * intent from an ordered pattern table, then adds topics and an emotional intensity, which are
 * worked out from the text whether or not a pattern matched. The tables are function-local
 * statics, built on first use and then only read, so calls share no changing state.
 */
#include "memory/ChineseLexicon.h"
#include "memory/MemoryText.h"
#include <QRegularExpression>
#include <algorithm>

namespace DeepSeek {

namespace {

// CollectorTypes.h declares another IntentPattern in the enclosing namespace, holding plain text.
// Including it here would make the unqualified name ambiguous in RecognizeIntent.
struct IntentPattern {
    QRegularExpression pattern;
    UserIntent intent;
};

// Used exactly as written: a bracket is a character class even where it holds words or bars.
const std::vector<IntentPattern>& Patterns() {
    static const std::vector<IntentPattern> patterns = [] {
        // Row order is priority, since the search stops at the first match. A bar outside brackets
        // splits the entire pattern: in the third row 今天 is a complete alternative, and the
        // trailing .*[去了做了] belongs to 最近 alone. That bracket stands for one character out of 去, 了
        // and 做.
        const std::pair<const char*, UserIntent> table[] = {
            {"我喜欢|我爱|我想要|我想.*好喜欢", UserIntent::ExpressPreference},
            {"我不喜欢|我讨厌.*不喜欢", UserIntent::ExpressPreference},
            {"昨天|今天|上周|最近.*[去了做了]", UserIntent::ShareExperience},
            {"我.*[去过做过]", UserIntent::ShareExperience},
            {"记得.*[时候|那次|那天]", UserIntent::ShareMemory},
            {"[吗呢？？]|为什么|怎么.*|如何.*", UserIntent::AskQuestion},
            {"[好很].*[开心快乐难过生气]", UserIntent::ExpressEmotion},
            {"我感到|我觉得.*[开心难过]", UserIntent::ExpressEmotion},
            {"今天.*[心情|情绪|感觉]", UserIntent::ExpressEmotion},
            {"我认为|我觉得.*[是好是坏]", UserIntent::GiveOpinion},
            {".*[建议推荐]", UserIntent::GiveOpinion},
            {"我觉得.*应该", UserIntent::GiveOpinion},
            {"明天|下周|以后.*打算", UserIntent::MakePlan},
            {"准备.*[去|做|开始]", UserIntent::MakePlan},
        };
        std::vector<IntentPattern> out;
        // Compiling happens in this one-time initialiser, so later messages reuse the finished
        // expressions.
        for (const auto& [p, intent] : table)
            out.push_back({MemoryText::Unicode(QString::fromUtf8(p)), intent});
        return out;
    }();
    return patterns;
}

const std::vector<std::pair<QString, QString>>& TopicKeywords() {
    // A vector rather than a hash, because its order becomes the order of the reported topics.
    static const std::vector<std::pair<QString, QString>> table = {
        {QStringLiteral("游戏"), QStringLiteral("gaming")},
        {QStringLiteral("音乐"), QStringLiteral("music")},
        {QStringLiteral("电影"), QStringLiteral("movies")},
        {QStringLiteral("工作"), QStringLiteral("work")},
        {QStringLiteral("学习"), QStringLiteral("study")},
        {QStringLiteral("旅行"), QStringLiteral("travel")},
        {QStringLiteral("美食"), QStringLiteral("food")},
        {QStringLiteral("运动"), QStringLiteral("sports")},
        {QStringLiteral("朋友"), QStringLiteral("social")},
        {QStringLiteral("家人"), QStringLiteral("family")}};
    return table;
}

} // namespace

QString UserIntentName(UserIntent intent) {
    // Must follow the declaration order of UserIntent. A new enumerator needs a name here and a
    // higher bound below; a value out of range comes back as its number, so 9 gives "9".
    static const char* const names[] = {
        "ExpressPreference", "ShareExperience", "AskQuestion", "ExpressEmotion",
        "GiveOpinion",       "MakePlan",        "ShareMemory", "Other"};
    const int i = int(intent);
    return i >= 0 && i < 8 ? QString::fromLatin1(names[i]) : QString::number(i);
}

IntentAnalysisResult IntentRecognizer::RecognizeIntent(const QString& text) {
    IntentAnalysisResult result;
    // These values stand when no row matches. Empty text ends up here too, as every pattern needs
    // at least one character, and it gets no topics and intensity 0.
    result.PrimaryIntent = UserIntent::Other;
    result.Confidence = 0.5f;
    for (const IntentPattern& p : Patterns())
        if (MemoryText::Matches(p.pattern, text)) {
            result.PrimaryIntent = p.intent;
            result.Confidence = 0.8f;
            break;
        }
    result.RelatedTopics = ExtractTopics(text);
    result.EmotionalIntensity = CalculateEmotionalIntensity(text);
    return result;
}

QStringList IntentRecognizer::ExtractTopics(const QString& text) {
    QStringList topics;
    // Topics follow the table, not the text: 工作后听音乐 gives music, then work. A keyword that occurs
    // twice still adds its label once.
    for (const auto& [keyword, label] : TopicKeywords())
        if (text.contains(keyword))
            topics.append(label);
    return topics;
}

float IntentRecognizer::CalculateEmotionalIntensity(const QString& text) {
    static const QStringList strong = {QStringLiteral("非常"), QStringLiteral("特别"), QStringLiteral("超级"),
                                       QStringLiteral("极其"), QStringLiteral("很"),   QStringLiteral("太")};
    static const QStringList feelings = {QStringLiteral("开心"), QStringLiteral("快乐"),
                                         QStringLiteral("难过"), QStringLiteral("生气"),
                                         QStringLiteral("兴奋"), QStringLiteral("失望")};
    static const QRegularExpression marks = MemoryText::Unicode(QStringLiteral("[!?！？?]"));
    // Counts how many listed words occur at least once; repeating a word adds nothing.
    const auto present = [&text](const QStringList& words) {
        return float(std::count_if(words.begin(), words.end(),
                                   [&text](const QString& w) { return text.contains(w); }));
    };
    qsizetype markCount = 0;
    // Unlike the words, every mark counts, in ASCII or full-width form. The iterator must be
    // advanced by next(), which serves as the loop step.
    for (auto it = marks.globalMatch(text); it.hasNext(); it.next())
        ++markCount;
    // Each step is its count times its weight, added in this order, in single precision.
    float x = 0.2f * present(strong);
    x += 0.1f * float(markCount);
    x += 0.15f * present(feelings);
    // 今天非常开心！！ scores 0.2 for 非常, 0.2 for two marks and 0.15 for 开心, about 0.55. The sum has no
    // upper limit of its own, so a long run of marks is held at 1.
    return std::clamp(x, 0.0f, 1.0f);
}

} // namespace DeepSeek
