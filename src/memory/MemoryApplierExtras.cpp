// The applier's operations beside the live prompt step: a longer context, an enriched
// query, reply suggestions, a relevance score and a summary.
#include "memory/MemoryApplier.h"
#include "memory/MemorySystem.h"
#include "memory/MemoryText.h"
#include "memory/MemoryVectorizer.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include <QSet>

namespace DeepSeek {

namespace {

QString Error(const char* what, const std::exception& e) {
    return QString::fromUtf8(what) + QString::fromUtf8(e.what());
}

// The pieces are what lies between the separators, so a clause without spaces or punctuation stays
// one piece and matches another text only where that whole clause is equal. The set counts a
// repeated piece once.
QSet<QString> Pieces(const QString& text) {
    static const QRegularExpression separators = MemoryText::Unicode(QStringLiteral("[ ，。！？]"));
    const QStringList parts = text.split(separators);
    return QSet<QString>(parts.begin(), parts.end());
}

// Kinds without a case give a null string, which GenerateResponseSuggestions drops. Personality
// ignores `positive`: a trait yields the same advice whichever way the sentiment leans.
QString SuggestionForTag(const MemoryTag& tag, bool positive) {
    const QString& n = tag.tagName;
    switch (tag.tagType) {
    case MemoryTagType::Preference:
        return positive ? QStringLiteral("可以提及与") + n + QStringLiteral("相关的正面内容")
                        : QStringLiteral("避免涉及") + n + QStringLiteral("相关的内容");
    case MemoryTagType::Emotion:
        return positive ? QStringLiteral("可以展现") + n + QStringLiteral("的情感来呼应用户")
                        : QStringLiteral("注意用户可能不喜欢") + n + QStringLiteral("的情绪表达");
    case MemoryTagType::Activity:
        return positive ? QStringLiteral("询问关于") + n + QStringLiteral("活动的经历")
                        : QStringLiteral("注意") + n + QStringLiteral("可能是敏感话题");
    case MemoryTagType::Personality:
        return QStringLiteral("根据用户") + n + QStringLiteral("的性格特点来调整回复风格");
    case MemoryTagType::Interest:
        // The two branches join a different number of parts. The explicit QString gives the
        // conditional one common type even where Qt's string builder makes the type of `+` depend
        // on its operands.
        return positive ? QStringLiteral("可以聊聊关于") + n + QStringLiteral("的话题")
                        : QString(QStringLiteral("避免过多谈论") + n);
    default:
        return {};
    }
}

// The whole name must equal one of the listed words; a longer name that merely contains one gets
// the neutral style at the end.
QString StyleForPersonality(const QString& personality) {
    const QString p = personality.toLower();
    if (p == QStringLiteral("逻辑性强") || p == QStringLiteral("理性"))
        return QStringLiteral("提供有逻辑、有条理的回应，注重事实和分析");
    if (p == QStringLiteral("害羞") || p == QStringLiteral("内向"))
        return QStringLiteral("使用温和、理解的语气，避免过于直接的问题");
    if (p == QStringLiteral("外向") || p == QStringLiteral("活泼"))
        return QStringLiteral("可以使用更活泼、互动性强的回应方式");
    if (p == QStringLiteral("情绪化") || p == QStringLiteral("感性"))
        return QStringLiteral("展现更多共情和情感支持");
    return QStringLiteral("保持自然、平衡的对话风格");
}

} // namespace

// The enum's integer value indexes the table, so the names must keep the declaration order of
// MemoryTagType. The range check keeps a value outside 0 to 7 from reading past the table: 0 gives
// 偏好, 8 gives 其他.
QString MemoryApplier::TagTypeDescription(MemoryTagType type) {
    static const char* const names[] = {"偏好", "情感", "话题", "活动", "关系", "性格", "兴趣", "厌恶"};
    const int i = int(type);
    return i >= 0 && i < 8 ? QString::fromUtf8(names[i]) : QStringLiteral("其他");
}

// Builds two independent sections, one from tags and one from stored memories. A profile with
// neither gives an empty string.
QString MemoryApplier::BuildMemoryContext(const UserMemoryProfile& profile) const {
    QString text;
    const QList<MemoryTag> tags = profile.GetRelevantTags(10);
    if (!tags.isEmpty()) {
        text += QStringLiteral("用户记忆信息：\n");
        QList<MemoryTagType> groups;
        // Collects the kinds in order of first appearance, so the lines follow the order in which
        // GetRelevantTags returned the tags.
        for (const MemoryTag& t : tags)
            if (!groups.contains(t.tagType))
                groups.append(t.tagType);
        for (const MemoryTagType type : groups) {
            QStringList liked, disliked, mentioned;
            // Both limits are strict: sentiments of 0.5, -0.5 and 0.1 land in liked, disliked and
            // mentioned. Each tag of the kind enters exactly one list, so the line built below has
            // at least one part.
            for (const MemoryTag& t : tags)
                if (t.tagType == type)
                    (t.sentiment > 0.1f    ? liked
                     : t.sentiment < -0.1f ? disliked
                                           : mentioned)
                        .append(t.tagName);
            QString line = TagTypeDescription(type) + QStringLiteral("：");
            QStringList parts;
            if (!liked.isEmpty())
                parts.append(QStringLiteral("喜欢") + liked.join(QStringLiteral("、")));
            if (!disliked.isEmpty())
                parts.append(QStringLiteral("不喜欢") + disliked.join(QStringLiteral("、")));
            if (!mentioned.isEmpty())
                parts.append(QStringLiteral("提到过") + mentioned.join(QStringLiteral("、")));
            text += line + parts.join(QStringLiteral("；")) + QStringLiteral("。\n");
        }
        // This sentence belongs to the tag section, so a profile that has memories but no relevant
        // tags gets no interaction count.
        text += QStringLiteral("你们已经进行了%1次对话，最后一次对话在%2。\n")
                    .arg(profile.totalInteractions)
                    .arg(profile.lastInteraction.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }
    if (!profile.memoryVectors.isEmpty()) {
        text += QStringLiteral("\n最近的相关记忆：\n");
        // Content of 50 units is quoted whole; from 51 on it is cut and marked with dots, which
        // keeps long messages from swelling the context.
        for (const MemoryVector& m : Newest(profile, 3))
            text += QStringLiteral("- ") +
                    (m.content.size() > 50 ? Platform::Text::Cut(m.content, 50) + QStringLiteral("...")
                                           : m.content) +
                    QLatin1Char('\n');
    }
    return text.trimmed();
}

// Falls back to the unchanged query whenever there is nothing to add: no profile, an empty query,
// no vectorizer, no similar memory, or an exception during the lookup. Callers can therefore use
// the result without a check.
QString MemoryApplier::EnhanceUserQuery(const QString& userQuery, const UserMemoryProfile* profile) const {
    if (!profile || userQuery.isEmpty())
        return userQuery;
    try {
        MemoryVectorizer* vectorizer = MemorySystem::Instance()->GetVectorizer();
        if (!vectorizer)
            return userQuery;
        const QList<MemoryVector> similar =
            profile->GetRelevantMemories(vectorizer->GenerateVector(userQuery), 2);
        if (similar.isEmpty())
            return userQuery;
        QString text = QStringLiteral("参考之前的相关对话：\n");
        for (const MemoryVector& m : similar)
            text += QStringLiteral("- ") + m.content + QLatin1Char('\n');
        // The user's own words come last under their own label, which sets them apart from the
        // quoted memories.
        return text + QStringLiteral("\n当前问题：") + userQuery + QLatin1Char('\n');
    } catch (const std::exception& e) {
        // A failed lookup costs the extra context but not the question itself.
        qCCritical(lcApp).noquote() << Error("增强用户查询时发生错误: ", e);
        return userQuery;
    }
}

// Tags come first, then memories that mention the topic. Sentiments from -0.3 to 0.3 are too weak
// for advice and produce no entry.
QStringList MemoryApplier::GenerateResponseSuggestions(const UserMemoryProfile* profile,
                                                       const QString& currentTopic) const {
    QStringList out;
    if (!profile)
        return out;
    for (const MemoryTag& t : profile->GetRelevantTags(5)) {
        const QString s = t.sentiment > 0.3f    ? SuggestionForTag(t, true)
                          : t.sentiment < -0.3f ? SuggestionForTag(t, false)
                                                : QString();
        if (!s.isEmpty())
            out.append(s);
    }
    if (!currentTopic.isEmpty()) {
        int found = 0;
        // Asks for as many memories as the profile holds, so an old mention of the topic can still
        // be found; `found` limits the entries to two.
        for (const MemoryVector& m : Newest(*profile, int(profile->memoryVectors.size())))
            if (found < 2 && m.content.contains(currentTopic)) {
                out.append(QStringLiteral("继续之前关于") + m.content + QStringLiteral("的话题"));
                ++found;
            }
    }
    // Duplicates go before the cut, or a repeated text would take one of the three places. Since
    // tag advice was appended first, two tag entries and two memory entries leave room for one
    // memory entry.
    out.removeDuplicates();
    return out.mid(0, 3);
}

// Adds tag weights and word overlap, then clamps the sum to 0..1. A named tag of weight 0.5 with
// positive sentiment adds 0.5, one of weight 0.4 with sentiment 0 adds 0.2, and two pieces shared
// with a recent memory add 0.2, which makes 0.9.
float MemoryApplier::EvaluateResponseRelevance(const QString& response,
                                               const UserMemoryProfile* profile) const {
    if (!profile || response.isEmpty())
        return 0;
    float sum = 0;
    for (const MemoryTag& t : profile->GetRelevantTags(5))
        if (response.contains(t.tagName))
            sum += t.weight * (t.sentiment > 0 ? 1.0f : 0.5f);
    const QSet<QString> words = Pieces(response);
    // `intersect` changes the set it is called on, hence the copy of `words` for each memory.
    // Without it, the second memory would be compared with only what the first had left.
    for (const MemoryVector& m : Newest(*profile, 3))
        sum += 0.1f * float(QSet<QString>(words).intersect(Pieces(m.content)).size());
    return sum < 0 ? 0 : std::min(sum, 1.0f);
}

QString MemoryApplier::GenerateMemorySummary(const UserMemoryProfile* profile) const {
    if (!profile)
        return QStringLiteral("暂无记忆信息");
    QString text = QStringLiteral("用户记忆摘要（共%1次交互）：\n").arg(profile->totalInteractions);
    QStringList interests, dislikes, activities;
    // The three tests are independent, so an activity with sentiment -0.5 is listed both as
    // disliked and as an activity. An interest needs a sentiment above 0 to appear as one.
    for (const MemoryTag& t : profile->GetRelevantTags(8)) {
        if (t.tagType == MemoryTagType::Interest && t.sentiment > 0)
            interests.append(t.tagName);
        if (t.sentiment < -0.2f)
            dislikes.append(t.tagName);
        if (t.tagType == MemoryTagType::Activity)
            activities.append(t.tagName);
    }
    const std::pair<const char*, const QStringList*> lines[] = {
        {"兴趣爱好：", &interests}, {"不喜欢的：", &dislikes}, {"经常参与：", &activities}};
    // Empty lists lose their label too; with no matching tag, the summary is just the heading with
    // the interaction count.
    for (const auto& [label, names] : lines)
        if (!names->isEmpty())
            text += QString::fromUtf8(label) + names->join(QStringLiteral("、")) + QLatin1Char('\n');
    return text.trimmed();
}

// Offers at most one suggestion of each of three types, so the final cut to three drops nothing as
// long as no further type is added.
QList<ResponseSuggestion> MemoryApplier::GenerateEmotionAwareSuggestions(const UserMemoryProfile& profile,
                                                                         const QString& currentTopic) const {
    using Type = ResponseSuggestion::SuggestionType;
    QList<ResponseSuggestion> out;
    // Reads the whole tag map instead of GetRelevantTags, so a tag takes part by its kind and
    // weight alone. The stable sort keeps map order among equal weights.
    auto heaviest = [&](MemoryTagType type) {
        QList<MemoryTag> of;
        for (const auto& [name, tag] : profile.tags)
            if (tag.tagType == type)
                of.append(tag);
        std::stable_sort(of.begin(), of.end(),
                         [](const MemoryTag& a, const MemoryTag& b) { return a.weight > b.weight; });
        return of;
    };
    if (const QList<MemoryTag> emotions = heaviest(MemoryTagType::Emotion); !emotions.isEmpty()) {
        QStringList names;
        for (const MemoryTag& t : emotions.mid(0, 3))
            names.append(t.tagName);
        out.append(
            {Type::EmotionMatching,
             QStringLiteral("使用") + names.join(QStringLiteral("或")) + QStringLiteral("的情感语调回应"),
             0.8f, QStringLiteral("用户对这些情感表达更熟悉")});
    }
    // The mean sentiment of the tags of the memories that mention the topic.
    float topicSentiment = 0;
    if (!currentTopic.isEmpty()) {
        QStringList names;
        for (const MemoryVector& m : profile.memoryVectors)
            if (m.content.contains(currentTopic))
                for (const QString& t : m.tags)
                    if (!names.contains(t))
                        names.append(t);
        // `names` holds distinct tags, so one shared by several matching memories counts once.
        // Sentiments of -0.8 and -0.4 average -0.6, which passes the -0.5 limit below; without a
        // topic or a match the value stays 0 and no avoidance is suggested.
        for (const QString& n : names)
            topicSentiment += profile.tags.value(n).sentiment;
        topicSentiment = names.isEmpty() ? 0 : topicSentiment / float(names.size());
    }
    if (topicSentiment < -0.5f)
        out.append({Type::TopicAvoidance, QStringLiteral("适当转移话题或使用更温和的表达"), 0.9f,
                    QStringLiteral("用户对此话题表现出负面情绪")});
    if (const QList<MemoryTag> traits = heaviest(MemoryTagType::Personality); !traits.isEmpty())
        out.append({Type::StyleAdjustment, StyleForPersonality(traits.first().tagName), 0.7f,
                    QStringLiteral("适配用户的") + traits.first().tagName + QStringLiteral("性格")});
    // With all three present, the order becomes avoidance (0.9), emotion (0.8), style (0.7).
    std::stable_sort(out.begin(), out.end(), [](const ResponseSuggestion& a, const ResponseSuggestion& b) {
        return a.Priority > b.Priority;
    });
    return out.mid(0, 3);
}

} // namespace DeepSeek
