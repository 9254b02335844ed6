#pragma once
#include "memory/MemoryProfile.h"
#include "platform/OrderedMap.h"
#include <QSet>

namespace DeepSeek {

/// Scores a reply against the user's question and profile on four measures between 0 and 1
/// (relevance, coherence, personalisation, engagement). "Contains" is an exact substring
/// test. Nothing in the app calls it.
class QualityEvaluator {
public:
    struct EvaluationResult {
        float Relevance = 0;
        float Coherence = 0;
        float Personalization = 0;
        float Engagement = 0;
        /// The four scores under their names, as far as they were computed.
        Platform::OrderedMap<QString, float> Breakdown;
        float Overall() const { return (Relevance + Coherence + Personalization + Engagement) * 0.25f; }
    };

    /// The four scores; all four 0.5 (with an error logged) when scoring fails.
    EvaluationResult EvaluateResponseQuality(const QString& response, const UserMemoryProfile& profile,
                                             const QString& originalQuery) const;

    static float EvaluateRelevance(const QString& response, const UserMemoryProfile& profile,
                                   const QString& query);
    static float EvaluateCoherence(const QString& response);
    static float EvaluatePersonalization(const QString& response, const UserMemoryProfile& profile);
    static float EvaluateEngagement(const QString& response);
    /// Pieces between separators, longer than one unit, without stop words or repeats.
    static QStringList ExtractKeywords(const QString& text);
    /// Pieces (empty ones too) that both texts have.
    static QSet<QString> GetCommonWords(const QString& text1, const QString& text2);
};

} // namespace DeepSeek
