#pragma once
#include "memory/MemoryProfile.h"
#include <QElapsedTimer>
#include <memory>
#include <vector>

namespace DeepSeek {

class MemorySystem;

/// A plugin told about every processed message, after the profile was saved.
class IMemoryPlugin {
public:
    virtual ~IMemoryPlugin() = default;
    virtual void OnMessageProcessed(const QString& message, UserMemoryProfile& profile) = 0;
    virtual void OnMemoryRetrieved(const MemoryVector& memory, UserMemoryProfile& profile) = 0;
    virtual void OnSystemInitialized(MemorySystem* system) = 0;
};

/// The registered plugins, in registration order. A failing plugin stops the loop and the
/// failure passes to the caller.
class PluginManager {
public:
    void RegisterPlugin(std::shared_ptr<IMemoryPlugin> plugin, MemorySystem* system);
    void NotifyMessageProcessed(const QString& message, UserMemoryProfile& profile);
    void NotifyMemoryRetrieved(const MemoryVector& memory, UserMemoryProfile& profile);
    qsizetype Count() const { return qsizetype(plugins.size()); }

private:
    std::vector<std::shared_ptr<IMemoryPlugin>> plugins;
};

/// Adds or updates one of the Emotion tags 积极, 消极 or 中性 for every message.
class EmotionAnalysisPlugin : public IMemoryPlugin {
public:
    void OnMessageProcessed(const QString& message, UserMemoryProfile& profile) override;
    void OnMemoryRetrieved(const MemoryVector&, UserMemoryProfile&) override {}
    void OnSystemInitialized(MemorySystem* system) override;
    static QString AnalyzeEmotion(const QString& message);
    static float GetSentimentScore(const QString& emotion);
};

/// Processing-time statistics: the latest 1,000 samples and a few figures that `Refresh` sets.
struct PerformanceStats {
    float totalRuntime = 0; ///< seconds
    int totalMessagesProcessed = 0;
    float averageProcessingTime = 0; ///< milliseconds
    float peakMemoryUsage = 0;       ///< megabytes (an estimate)
    QList<float> processingTimes;
    QElapsedTimer runtimeWatch;

    PerformanceStats() { runtimeWatch.start(); }
    void AddProcessingTime(float timeMs);
    void Refresh();
};

} // namespace DeepSeek
