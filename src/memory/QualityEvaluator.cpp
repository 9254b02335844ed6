/*
 * Scores a reply by text matches and length, adding a fixed or weighted amount per hit.
 * EvaluateResponseQuality runs four independent scorers and copies their results into the
 * breakdown. Relevance and personalization also draw on the profile's tags and newest memories,
 * while coherence and engagement look at the reply alone.
 */
#include "memory/QualityEvaluator.h"
#include "memory/MemoryApplier.h"
#include "platform/Log.h"
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace DeepSeek {

namespace {

float Clamp(float s) {
    return std::clamp(s, 0.0f, 1.0f);
}

QString Message(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

} // namespace

QualityEvaluator::EvaluationResult
QualityEvaluator::EvaluateResponseQuality(const QString& response, const UserMemoryProfile& profile,
                                          const QString& originalQuery) const {
    EvaluationResult r;
    try {
        r.Relevance = EvaluateRelevance(response, profile, originalQuery);
        r.Coherence = EvaluateCoherence(response);
        r.Personalization = EvaluatePersonalization(response, profile);
        r.Engagement = EvaluateEngagement(response);
        r.Breakdown.insert(QStringLiteral("Relevance"), r.Relevance);
        r.Breakdown.insert(QStringLiteral("Coherence"), r.Coherence);
        r.Breakdown.insert(QStringLiteral("Personalization"), r.Personalization);
        r.Breakdown.insert(QStringLiteral("Engagement"), r.Engagement);
    } catch (const std::exception& e) {
        qCCritical(lcApp).noquote() << QStringLiteral("质量评估失败: ") + Message(e);
        // The breakdown is filled only after all four scorers have returned, so when one throws it
        // stays empty while Overall gives 0.5.
        r.Relevance = r.Coherence = r.Personalization = r.Engagement = 0.5f;
    }
    return r;
}

QStringList QualityEvaluator::ExtractKeywords(const QString& text) {
    // Splits only at spaces and these full-width marks, so a keyword is often a whole clause:
    // 今天天气好，出去走走 gives 今天天气好 and 出去走走. An ASCII comma does not split.
    static const QRegularExpression separators(QStringLiteral("[ ，。！？：；]"));
    static const QSet<QString> stopWords = {QStringLiteral("的"), QStringLiteral("了"), QStringLiteral("和"),
                                            QStringLiteral("是"), QStringLiteral("在"), QStringLiteral("有"),
                                            QStringLiteral("这"), QStringLiteral("那"), QStringLiteral("我"),
                                            QStringLiteral("你"), QStringLiteral("他"), QStringLiteral("她"),
                                            QStringLiteral("它")};
    QStringList out;
    if (text.isEmpty())
        return out;
    for (const QString& piece : text.split(separators))
        if (piece.size() > 1 && !stopWords.contains(piece) && !out.contains(piece))
            out.append(piece);
    return out;
}

QSet<QString> QualityEvaluator::GetCommonWords(const QString& text1, const QString& text2) {
    // Unlike in ExtractKeywords, ： and ； don't split here, so a clause containing one stays in one
    // piece.
    static const QRegularExpression separators(QStringLiteral("[ ，。！？]"));
    const QStringList a = text1.split(separators), b = text2.split(separators);
    return QSet<QString>(a.begin(), a.end()).intersect(QSet<QString>(b.begin(), b.end()));
}

float QualityEvaluator::EvaluateRelevance(const QString& response, const UserMemoryProfile& profile,
                                          const QString& query) {
    float s = 0;
    try {
        const QStringList asked = ExtractKeywords(query);
        const QStringList answered = ExtractKeywords(response);
        qsizetype shared = 0;
        for (const QString& k : asked)
            shared += answered.contains(k) ? 1 : 0;
        // The question is worth up to 0.5: 2 of 4 keywords found give 2 / 4 * 0.5 = 0.25. The max
        // lets a query without keywords score 0 instead of dividing by zero.
        s = float(shared) / float(std::max<qsizetype>(1, asked.size())) * 0.5f;
        qsizetype named = 0;
        for (const auto& [name, tag] : profile.tags)
            named += response.contains(tag.tagName) ? 1 : 0;
        s += 0.1f * float(named);
        // The test runs both ways: the reply may quote a memory or be part of one. The break
        // limits this bonus to 0.2 however many memories match.
        for (const qsizetype i : MemoryApplier::NewestIndices(profile, 3)) {
            const QString& content = profile.memoryVectors[i].content;
            if (response.contains(content) || content.contains(response)) {
                s += 0.2f;
                break;
            }
        }
    } catch (const std::exception& e) {
        // `s` keeps what was added before the failure, so the caller gets a partial score, not the
        // 0.5 fallback.
        qCWarning(lcApp).noquote() << QStringLiteral("相关性评估失败: ") + Message(e);
    }
    // Tags have no cap of their own: 0.5 for keywords, eight named tags and a memory make 1.5, cut
    // to 1.
    return Clamp(s);
}

float QualityEvaluator::EvaluateCoherence(const QString& response) {
    const qsizetype n = response.size();
    // 20 units give 0, 21 to 50 give 0.3, and 51 or more give 0.6. A reply of 30 units with a
    // comma thus ends at 0.7.
    float s = n < 21 ? 0.0f : n <= 50 ? 0.3f : 0.6f;
    if (response.contains(QStringLiteral("，")) || response.contains(QStringLiteral("。")))
        s += 0.4f;
    return std::min(s, 1.0f);
}

float QualityEvaluator::EvaluatePersonalization(const QString& response, const UserMemoryProfile& profile) {
    float s = 0;
    // A named tag counts by its weight: 0.5 adds 0.1.
    for (const MemoryTag& t : profile.GetRelevantTags(5))
        if (response.contains(t.tagName))
            s += t.weight * 0.2f;
    // Each piece shared with either memory adds 0.1, so two from one and one from the other add
    // 0.3.
    for (const qsizetype i : MemoryApplier::NewestIndices(profile, 2))
        s += 0.1f * float(GetCommonWords(response, profile.memoryVectors[i].content).size());
    return Clamp(s);
}

float QualityEvaluator::EvaluateEngagement(const QString& response) {
    float s = response.contains(QStringLiteral("？")) || response.contains(QLatin1Char('?')) ? 0.4f : 0.0f;
    // These are substring tests, so 我们 also scores for 我 and adds 0.2. A question mark and all
    // eleven words would give 0.4 + 1.1 = 1.5, which Clamp cuts to 1.
    for (const char* word :
         {"我", "你", "我们", "一起", "感觉", "觉得", "好的", "可以", "同意", "喜欢", "支持"})
        if (response.contains(QString::fromUtf8(word)))
            s += 0.1f;
    return Clamp(s);
}

} // namespace DeepSeek
