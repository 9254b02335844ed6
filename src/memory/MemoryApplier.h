#pragma once
#include "host/Task.h"
#include "memory/MemoryProfile.h"
#include <QHash>
#include <atomic>
#include <memory>
#include <vector>

namespace DeepSeek {

struct MemoryApplierConfig {
    int maxTagsInContext = 10;
    int maxMemoriesInContext = 3;
    int maxContextLength = 200;
    bool enableEmotionAnalysis = true;
    bool enablePersonalityAdaptation = true;
    bool enableTopicTracking = true;
    float relevanceThreshold = 0.3f;
    float personalizationWeight = 0.6f;
    bool enableCaching = true;
    int cacheSize = 100;
    float cacheExpirySeconds = 300;
};

struct ResponseSuggestion {
    enum class SuggestionType {
        EmotionMatching,
        TopicAvoidance,
        StyleAdjustment,
        ContentSuggestion,
        ConversationFlow
    };
    SuggestionType Type = SuggestionType::ContentSuggestion;
    QString Content;
    float Priority = 0;
    QString Reason;
};

/// Writes what the profile knows into a short paragraph (strongest tags with their leaning,
/// a style from recent message lengths, recent topics), cut to 200 units without splitting
/// a pair, and appends it to the system prompt. A finished prompt is cached for 300 s of
/// scaled time under the base prompt's text, the user id and the last-interaction ticks.
class MemoryApplier {
public:
    struct CachedPrompt {
        QString content;
        float timestamp = 0;
        QString cacheKey;
    };
    using CachedQuery = CachedPrompt;

    MemoryApplier() = default;
    explicit MemoryApplier(const MemoryApplierConfig& config)
        : config(config) {}
    virtual ~MemoryApplier() = default;

    /// Set to true to ask a running asynchronous prompt step to give the base prompt.
    using CancellationToken = std::shared_ptr<const std::atomic<bool>>;

    /// The base prompt, two line breaks and the paragraph; the base prompt on any failure.
    QString ApplyMemoryToPrompt(const QString& basePrompt, const UserMemoryProfile* userProfile);
    /// The same paragraph built on a worker thread from a copy of the profile, without the
    /// cache; the task completes on the main thread, at a frame after the worker is done
    /// (at once without a profile or with an empty base prompt). Cancelled before the worker
    /// starts, it gives the base prompt.
    Host::Task<QString> ApplyMemoryToPromptAsync(const QString& basePrompt,
                                                 const UserMemoryProfile* userProfile,
                                                 CancellationToken cancellation = {});
    QString BuildSmartMemoryContext(const UserMemoryProfile& profile) const;
    QString BuildMemoryContext(const UserMemoryProfile& profile) const;
    QString EnhanceUserQuery(const QString& userQuery, const UserMemoryProfile* profile) const;
    QStringList GenerateResponseSuggestions(const UserMemoryProfile* profile,
                                            const QString& currentTopic) const;
    float EvaluateResponseRelevance(const QString& response, const UserMemoryProfile* profile) const;
    QString GenerateMemorySummary(const UserMemoryProfile* profile) const;
    QList<ResponseSuggestion> GenerateEmotionAwareSuggestions(const UserMemoryProfile& profile,
                                                              const QString& currentTopic) const;
    qsizetype CachedPrompts() const { return promptCache.size(); }

    /// The `count` newest memories (descending time, ties in list order).
    static QList<MemoryVector> Newest(const UserMemoryProfile& profile, int count);
    /// Their positions in the profile's list, newest first.
    static std::vector<qsizetype> NewestIndices(const UserMemoryProfile& profile, int count);
    static QString TagTypeDescription(MemoryTagType type);

protected:
    QHash<QString, CachedPrompt> promptCache;
    QHash<QString, CachedQuery> queryCache;
    MemoryApplierConfig config;

private:
    void CleanupOldCache();
    QString AnalyzeConversationPattern(const UserMemoryProfile& profile) const;
    QStringList ExtractRecentTopics(const UserMemoryProfile& profile) const;
};

} // namespace DeepSeek
