// The steps of one analysis, in the order CollectInternal runs them.
#include "memory/MemoryCollector.h"
#include "memory/MemoryText.h"
#include "platform/Log.h"
#include <cmath>

namespace DeepSeek {

namespace {

float Score(const QString& text) {
    return EnhancedSentimentAnalyzer::AnalyzeWithContext(text).OverallScore;
}

// Give it the raw message: CleanText removes the punctuation marks in this set.
bool ContainsQuestion(const QString& message) {
    static const QRegularExpression question = MemoryText::Unicode(QStringLiteral("[吗呢？？！!]"));
    return MemoryText::Matches(question, message);
}

// The first noun stands for the topic; a message without one has an empty topic.
QString ExtractMainTopic(const QString& message) {
    for (const Token& t : EnhancedChineseNLP::Tokenize(message, 4))
        if (t.Type == WordType::Noun)
            return t.Word;
    return {};
}

float CalculateTopicSimilarity(const QString& a, const QString& b) {
    if (a == b)
        return 1.0f;
    static const QHash<QString, QStringList> groups = {
        {QStringLiteral("游戏"),
         {QStringLiteral("游戏"), QStringLiteral("玩"), QStringLiteral("电竞"), QStringLiteral("主机"),
          QStringLiteral("PC")}},
        {QStringLiteral("音乐"),
         {QStringLiteral("音乐"), QStringLiteral("歌曲"), QStringLiteral("歌手"), QStringLiteral("听歌")}},
        {QStringLiteral("电影"), {QStringLiteral("电影"), QStringLiteral("影片"), QStringLiteral("看片")}},
        {QStringLiteral("工作"),
         {QStringLiteral("工作"), QStringLiteral("上班"), QStringLiteral("公司"), QStringLiteral("任务")}}};
    // Only a is looked up as a group name, so the order of the arguments matters: 游戏 with 电竞 gives
    // 0.8, 电竞 with 游戏 gives 0. DetectTopicContinuity passes the earlier topic as a.
    const auto group = groups.constFind(a);
    return group != groups.cend() && group->contains(b) ? 0.8f : 0.0f;
}

// Weight and frequency keep their defaults of 0.1 and 1; AdjustWeightsByStatistics may move the
// weight later.
MemoryTag NewTag(const QString& name, MemoryTagType type, float sentiment) {
    MemoryTag tag(name, type);
    tag.sentiment = sentiment;
    return tag;
}

} // namespace

MemoryTagType InferTagType(const QString& word) {
    static const std::pair<QStringList, MemoryTagType> rules[] = {
        {{QStringLiteral("喜欢"), QStringLiteral("爱好"), QStringLiteral("兴趣")}, MemoryTagType::Interest},
        {{QStringLiteral("游戏"), QStringLiteral("运动"), QStringLiteral("活动")}, MemoryTagType::Activity},
        {{QStringLiteral("性格"), QStringLiteral("个性"), QStringLiteral("特点")},
         MemoryTagType::Personality},
        {{QStringLiteral("关系"), QStringLiteral("朋友"), QStringLiteral("家人")},
         MemoryTagType::Relationship}};
    // The first rule with a part inside the word wins, so the order of the rules matters: "喜欢运动"
    // is an Interest, not an Activity. Custom means that no rule applied.
    for (const auto& [parts, type] : rules)
        for (const QString& p : parts)
            if (word.contains(p))
                return type;
    return MemoryTagType::Custom;
}

// Letters and digits of any script pass as well, so "PC" is accepted, and so is an empty word. The
// caller checks the length.
bool IsChineseWord(const QString& word) {
    for (const QChar c : word)
        if (!MemoryText::IsCjk(c) && !c.isLetterOrNumber())
            return false;
    return true;
}

// Works on two forms of the message: the cleaned text for words, tags, intent and importance, and
// the raw message for history, topics and phrases. Several steps read what an earlier one left in
// data or in the collector, so their order is part of the result.
MemoryCollectionData MemoryCollector::CollectInternal(const QString& message, bool isUserMessage) {
    MemoryCollectionData data(message);
    const QString text = MemoryText::CleanText(message);
    // The word lists count for 0.4 and the context analysis for 0.6: scores of 0.5 and 0.8 give
    // 0.2 + 0.48 = 0.68. A message of punctuation alone is empty after cleaning and scores 0.
    const float sentiment =
        text.isEmpty() ? 0.0f : 0.4f * AnalyzeSentimentTraditional(text) + 0.6f * Score(text);
    // Stored before the tags are extracted, because ExtractKeywordsAndTags reads it from here.
    data.sentiments.insert(QStringLiteral("overall"), sentiment);
    ExtractKeywordsAndTags(text, data, isUserMessage);
    if (config.EnableIntentRecognition)
        data.intentResult = IntentRecognizer::RecognizeIntent(text);
    // Needs the intent from the step above. The tag count covers only tags found in the text
    // itself; those added further down do not raise the importance.
    data.importance = CalculateImportanceEnhanced(text, sentiment, data.tags.size(), data);
    if (isUserMessage)
        ProcessUserPreferences(text, data);
    if (currentContext) {
        data.context = currentContext;
        // Must run before UpdateMessageHistory, while the last entry of the history is still the
        // previous message. Afterwards the message would be compared with itself.
        const QString topic = DetectTopicContinuity(message);
        // The topic is the previous message's, so the boost applies only if this message has a tag
        // of that name.
        if (MemoryTag* tag = topic.isEmpty() ? nullptr : data.tags.find(topic))
            tag->sentiment *= 1.2f;
    }
    // AnalyzeConversationFlow expects the current message at the end of the history, so it is
    // added first.
    UpdateMessageHistory(message);
    AnalyzeConversationFlow(data);
    ++totalMessagesProcessed;
    // Goes ahead of the next two steps, which both read the statistics.
    statistics.Add(EnhancedChineseNLP::ExtractChinesePhrases(message, 2, 4),
                   data.sentiments.value(QStringLiteral("overall"), 0.0f));
    // Related tags are added before the weights are adjusted, so that they are adjusted too, and
    // before the limit below, so that they compete for a place.
    EnhanceTagsByCoOccurrence(data);
    AdjustWeightsByStatistics(data);
    if (data.tags.size() > config.MaxTagsPerMessage) {
        std::vector<MemoryTag> ranked;
        for (const auto& [name, tag] : data.tags)
            ranked.push_back(tag);
        // Highest weight first. The stable sort keeps tags of equal weight in their earlier order,
        // which decides who stays at the limit. The ranked list holds copies, so the map can be
        // cleared and refilled from it.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const MemoryTag& a, const MemoryTag& b) { return a.weight > b.weight; });
        data.tags.clear();
        for (size_t i = 0; i < size_t(config.MaxTagsPerMessage) && i < ranked.size(); ++i)
            data.tags.insert(ranked[i].tagName, ranked[i]);
    }
    if (config.EnableDebugLog)
        qCInfo(lcApp).noquote() << QStringLiteral("从消息中找到了 %1 个标签，情感值: %2，")
                                           .arg(data.tags.size())
                                           .arg(sentiment, 0, 'f', 2) +
                                       QStringLiteral("重要程度: %1，意图: %2")
                                           .arg(data.importance, 0, 'f', 2)
                                           .arg(data.intentResult
                                                    ? UserIntentName(data.intentResult->PrimaryIntent)
                                                    : QString());
    return data;
}

QStringList MemoryCollector::SplitWords(const QString& text) const {
    QStringList words;
    // Only pieces without CJK are lower-cased here, and only pieces with CJK lose their repeats,
    // so a repeated Latin word is returned each time.
    for (const QString& piece : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (MemoryText::HasCjk(piece))
            words += ExtractChineseWords(piece);
        else
            words.append(piece.toLower());
    return words;
}

QStringList MemoryCollector::ExtractChineseWords(const QString& text) const {
    QStringList words;
    if (config.UseAdvancedTokenization) {
        for (const Token& t : EnhancedChineseNLP::Tokenize(text, config.MaxWordLength))
            words.append(t.Word);
    } else {
        // The plain way takes every substring of one to four units: "我喜欢" gives 我, 我喜, 我喜欢, 喜, 喜欢,
        // 欢. Longer words can thus never be found this way.
        for (qsizetype i = 0; i < text.size(); ++i)
            for (qsizetype len = 1; len <= 4 && i + len <= text.size(); ++len)
                words.append(text.mid(i, len));
    }
    words.removeDuplicates();
    return words;
}

float MemoryCollector::AnalyzeSentimentTraditional(const QString& text) const {
    if (text.isEmpty())
        return 0;
    float sum = 0;
    int n = 0;
    bool negated = false;
    for (const QString& w : SplitWords(text)) {
        if (const auto p = positiveWords.constFind(w); p != positiveWords.cend()) {
            sum += p.value();
            ++n;
        } else if (const auto q = negativeWords.constFind(w); q != negativeWords.cend()) {
            sum += q.value();
            ++n;
        }
        // A negation anywhere in the text counts, before or after the word it belongs to.
        negated = negated || negationWords.contains(w);
    }
    if (n == 0)
        return 0;
    // The average over the words found. With a negation, a positive sum turns negative at half
    // strength: 0.8 and 0.6 give -0.5 * 1.4 / 2 = -0.35. A sum of zero or below stays as it is.
    return negated && sum > 0 ? (-0.5f * sum) / float(n) : sum / float(n);
}

void MemoryCollector::ExtractKeywordsAndTags(const QString& text, MemoryCollectionData& data,
                                             bool isUserMessage) const {
    const float overall = data.sentiments.value(QStringLiteral("overall"), 0.0f);
    for (const QString& word : SplitWords(text)) {
        // Listed keywords come first and fix the kind; the guess below fills in only words without
        // a tag. In a user's message an overall sentiment of 0.5 is stored as 0.6.
        if (const auto kind = interestKeywords.constFind(word); kind != interestKeywords.cend())
            data.tags.insert(word, NewTag(word, kind.value(), isUserMessage ? overall * 1.2f : overall));
        if (word.size() >= 2 && word.size() <= 4 && IsChineseWord(word) && !data.tags.contains(word)) {
            const MemoryTagType kind = InferTagType(word);
            // Words of no known kind are dropped here, or most fragments of a sentence would
            // become tags.
            if (kind != MemoryTagType::Custom)
                data.tags.insert(word, NewTag(word, kind, overall));
        }
    }
    // Compiled once, on the first call. The order of the rows is a ranking, since the search ends
    // at the first row that matches.
    static const std::vector<std::pair<QRegularExpression, float>> emotions = [] {
        const std::pair<const char*, float> table[] = {
            {"开心|快乐|高兴|兴奋|愉快", 0.8f}, {"难过|伤心|悲伤|沮丧", -0.8f},
            {"生气|愤怒|恼火|烦躁", -0.7f},     {"担心|焦虑|紧张|不安", -0.5f},
            {"喜欢|喜爱|热爱|着迷", 0.7f},      {"讨厌|厌恶|反感|讨厌", -0.7f},
            {"无聊|厌倦|乏味", -0.4f},          {"期待|盼望|渴望", 0.5f},
            {"满意|满足|幸福", 0.6f},           {"失望|绝望|无奈", -0.6f}};
        std::vector<std::pair<QRegularExpression, float>> out;
        for (const auto& [p, score] : table)
            out.emplace_back(MemoryText::Unicode(QString::fromUtf8(p)), score);
        return out;
    }();
    for (const auto& [pattern, score] : emotions)
        if (MemoryText::Matches(pattern, text)) {
            // The first word of a row names the tag for all of its words: 伤心 is tagged as 难过 with
            // -0.8. Changing which word comes first renames the tag.
            const QString name = pattern.pattern().section(QLatin1Char('|'), 0, 0);
            if (!data.tags.contains(name))
                data.tags.insert(name, NewTag(name, MemoryTagType::Emotion, score));
            // At most one emotion is taken from a message, even when its tag already existed.
            break;
        }
}

float MemoryCollector::CalculateImportanceEnhanced(const QString& text, float sentiment, qsizetype tagCount,
                                                   const MemoryCollectionData& data) const {
    static const QRegularExpression urgent =
        MemoryText::Unicode(QStringLiteral("很重要|记住|一定要|千万|必须"));
    // For 20 units of text, sentiment 0.4, one tag, a MakePlan intent and intensity 0.5: 1 + 0.2 +
    // 0.1 = 1.3, times 1.1 is 1.43, plus 0.1 is 1.53.
    float v = 1.0f + std::abs(sentiment) * 0.5f + float(tagCount) * 0.1f;
    // Lengths from 10 to 50 units, both included, change nothing.
    if (text.size() > 50)
        v += 0.3f;
    else if (text.size() < 10)
        v -= 0.2f;
    if (MemoryText::Matches(urgent, text))
        v += 0.5f;
    if (data.intentResult) {
        switch (data.intentResult->PrimaryIntent) {
        case UserIntent::ExpressPreference:
            v *= 1.3f;
            break;
        case UserIntent::ShareExperience:
        case UserIntent::ShareMemory:
            v *= 1.2f;
            break;
        case UserIntent::MakePlan:
            v *= 1.1f;
            break;
        default:
            break;
        }
        // Added after the factor, so the intent does not scale it.
        v += data.intentResult->EmotionalIntensity * 0.2f;
    }
    // The range 0.1 to 2 holds only for this result. ProcessUserPreferences and
    // AnalyzeConversationFlow can still multiply it by 1.2 and 1.3, up to 3.12.
    return v < 0.1f ? 0.1f : std::min(v, 2.0f);
}

void MemoryCollector::ProcessUserPreferences(const QString& text, MemoryCollectionData& data) const {
    static const QRegularExpression likes =
        MemoryText::Unicode(QStringLiteral("我喜欢|我爱|我想要|我想.*好喜欢"));
    static const QRegularExpression dislikes =
        MemoryText::Unicode(QStringLiteral("我不喜欢|我讨厌|我不想.*喜欢"));
    // Strengthens tags that already point the same way, such as 0.6 to 0.9, and never flips a
    // sign. A message that matches both patterns strengthens its positive and its negative tags.
    if (MemoryText::Matches(likes, text))
        for (auto& [name, tag] : data.tags)
            if (tag.sentiment > 0)
                tag.sentiment *= 1.5f;
    if (MemoryText::Matches(dislikes, text))
        for (auto& [name, tag] : data.tags)
            if (tag.sentiment < 0)
                tag.sentiment *= 1.5f;
    if (data.intentResult && data.intentResult->IsPreferenceRelated())
        data.importance *= 1.2f;
}

QString MemoryCollector::DetectTopicContinuity(const QString& currentMessage) const {
    if (recentMessages.empty())
        return {};
    const QString a = ExtractMainTopic(recentMessages.back());
    const QString b = ExtractMainTopic(currentMessage);
    // Returns the earlier topic, not the current one: 游戏 followed by 电竞 scores 0.8 and gives 游戏.
    // An empty result means no continuity.
    return !a.isEmpty() && !b.isEmpty() && CalculateTopicSimilarity(a, b) > 0.6f ? a : QString();
}

void MemoryCollector::UpdateMessageHistory(const QString& message) {
    // Newest at the back, oldest dropped from the front. Messages of both sides share this
    // history, since CollectInternal adds each one whatever isUserMessage says.
    recentMessages.push_back(message);
    while (recentMessages.size() > size_t(ContextWindow))
        recentMessages.pop_front();
}

void MemoryCollector::AnalyzeConversationFlow(MemoryCollectionData& data) const {
    if (recentMessages.size() < 2)
        return;
    const QString& previous = recentMessages[recentMessages.size() - 2];
    const QString& current = recentMessages.back();
    // A message without question marks or particles that follows one with them is taken as an
    // answer and gains importance.
    if (ContainsQuestion(previous) && !ContainsQuestion(current))
        data.importance *= 1.3f;
    // The tag holds the change, not the mood: from -0.3 to 0.4 it is stored with sentiment 0.7.
    // Changes of 0.5 or less leave no tag.
    const float x = Score(current) - Score(previous);
    const QString name = QStringLiteral("情感变化");
    if (std::abs(x) > 0.5f && !data.tags.contains(name))
        data.tags.insert(name, NewTag(name, MemoryTagType::Emotion, x));
}

void MemoryCollector::EnhanceTagsByCoOccurrence(MemoryCollectionData& data) const {
    // A copy of the names, because the loop inserts into the map. It also keeps the new tags from
    // bringing in related words of their own.
    const QList<QString> names = data.tags.keys();
    for (const QString& w : names) {
        // Read as a value before any insertion, so nothing points into the map while it grows.
        const float base = data.tags.find(w)->sentiment;
        for (const QString& r : statistics.RelatedWords(w, 3))
            if (!data.tags.contains(r)) {
                // A related word takes over 0.7 of the sentiment, so 0.5 becomes 0.35. Existing
                // tags are left alone, so when two tags share a related word the first one sets
                // it.
                MemoryTag tag = NewTag(r, InferTagType(r), 0.7f * base);
                tag.weight = 0.3f;
                data.tags.insert(r, tag);
            }
    }
}

void MemoryCollector::AdjustWeightsByStatistics(MemoryCollectionData& data) const {
    for (auto& [name, tag] : data.tags)
        if (const auto s = statistics.Weight(name))
            tag.weight = tag.weight + (std::clamp(2 * *s, 0.0f, 1.0f) - tag.weight) * 0.3f;
}

} // namespace DeepSeek
