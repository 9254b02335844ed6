#pragma once
#include "memory/CollectorTypes.h"
#include "memory/PhraseStatistics.h"
#include <QHash>
#include <QSet>
#include <deque>

namespace DeepSeek {

/// Turns one chat message into tags with kinds and sentiments, an importance, an overall
/// sentiment and an intent. Never fails: a rejected input (empty, white space only, over
/// 2,000 units, a NUL) or a failing step gives the reduced fallback result. Keeps a results
/// cache, the last five messages and bounded phrase statistics, in memory only.
class MemoryCollector {
public:
    static constexpr int ContextWindow = 5;

    MemoryCollector();
    explicit MemoryCollector(const CollectorConfig& config);

    MemoryCollectionData CollectFromMessage(const QString& message, bool isUserMessage);
    QList<MemoryCollectionData> BatchCollect(const QStringList& messages, bool areUserMessages);
    void SetConversationContext(const std::optional<ConversationContext>& context);
    /// "CacheSize", "CacheLimit" and "HitRate" (mean access count).
    QHash<QString, double> GetCacheStats() const;
    void ClearCache();
    const ErrorTracker& GetErrorTracker() const { return errorTracker; }
    const CollectorConfig& Config() const { return config; }
    const PhraseStatistics& Statistics() const { return statistics; }
    const std::deque<QString>& RecentMessages() const { return recentMessages; }
    int TotalMessagesProcessed() const { return totalMessagesProcessed; }

private:
    MemoryCollectionData CollectInternal(const QString& message, bool isUserMessage);
    float AnalyzeSentimentTraditional(const QString& text) const;
    QStringList SplitWords(const QString& text) const;
    QStringList ExtractChineseWords(const QString& text) const;
    void ExtractKeywordsAndTags(const QString& text, MemoryCollectionData& data, bool isUserMessage) const;
    float CalculateImportanceEnhanced(const QString& text, float sentiment, qsizetype tagCount,
                                      const MemoryCollectionData& data) const;
    void ProcessUserPreferences(const QString& text, MemoryCollectionData& data) const;
    QString DetectTopicContinuity(const QString& currentMessage) const;
    void UpdateMessageHistory(const QString& message);
    void AnalyzeConversationFlow(MemoryCollectionData& data) const;
    void EnhanceTagsByCoOccurrence(MemoryCollectionData& data) const;
    void AdjustWeightsByStatistics(MemoryCollectionData& data) const;
    void CleanupCache();
    MemoryCollectionData ApplyFallbackAnalysis(const QString& message) const;

    QHash<QString, float> positiveWords, negativeWords;
    QHash<QString, MemoryTagType> interestKeywords;
    QSet<QString> negationWords;
    Platform::OrderedMap<QString, CachedAnalysis> analysisCache;
    QDateTime lastCacheCleanup;
    std::optional<ConversationContext> currentContext;
    std::deque<QString> recentMessages;
    PhraseStatistics statistics;
    int totalMessagesProcessed = 0;
    ErrorTracker errorTracker;
    CollectorConfig config;
};

/// The kind a word suggests by what it contains (喜欢 → Interest ...), Custom otherwise.
MemoryTagType InferTagType(const QString& word);
/// Every character a CJK ideograph, letter or digit.
bool IsChineseWord(const QString& word);
/// The first five distinct all-CJK substrings of 2 to 4 units.
QStringList ExtractBasicKeywords(const QString& message);

} // namespace DeepSeek
