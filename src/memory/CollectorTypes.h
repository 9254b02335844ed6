#pragma once
#include "memory/ChineseLexicon.h"
#include "memory/MemoryTypes.h"
#include <optional>
#include <stdexcept>

namespace DeepSeek {

/// A failure inside the memory engine, with its (Chinese) message.
class MemoryError : public std::runtime_error {
public:
    explicit MemoryError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

/// The conversation context a caller may set; the analyser only carries it along.
struct ConversationContext {
    QString CurrentTopic;
    QStringList TopicHistory;
    UserIntent LastIntent = UserIntent::Other;
    float LastSentiment = 0;
    int MessageCount = 0;
};

/// The result of analysing one message.
struct MemoryCollectionData {
    QString content; ///< the message as passed in
    Platform::OrderedMap<QString, MemoryTag> tags;
    float importance = 1.0f;
    Platform::OrderedMap<QString, float> sentiments; ///< only "overall"
    std::optional<ConversationContext> context;
    std::optional<IntentAnalysisResult> intentResult;
    QDateTime timestamp;

    MemoryCollectionData() = default;
    explicit MemoryCollectionData(const QString& content);
};

struct IntentPattern {
    QString Pattern;
    UserIntent Intent = UserIntent::Other;
};

struct CollectorConfig {
    int MaxWordLength = 4;
    bool UseAdvancedTokenization = true;
    QStringList CustomDictionary;
    float SentimentThreshold = 0.1f;
    bool UseDomainSpecificAnalysis = true;
    Platform::OrderedMap<QString, float> CustomSentimentWords;
    bool EnableIntentRecognition = true;
    QList<IntentPattern> CustomIntentPatterns;
    bool EnableCaching = true;
    int CacheSize = 200;
    float CacheTTLMinutes = 10;
    bool EnableDebugLog = false;
    int MaxTagsPerMessage = 10;
};

struct CachedAnalysis {
    MemoryCollectionData Data;
    QDateTime Timestamp;
    int AccessCount = 0;
};

/// Success and failure counts, with the latest ten failure messages.
struct ErrorTracker {
    int successCount = 0;
    int errorCount = 0;
    QStringList recentErrors;

    void RecordSuccess() { ++successCount; }
    void RecordError(const QString& message);
    float GetSuccessRate() const;
    QStringList GetRecentErrors() const { return recentErrors; }
};

} // namespace DeepSeek
