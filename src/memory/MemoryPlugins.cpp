/*
 * Passes message and memory events to registered plugins, supplies one plugin that turns a
 * message's mood into a tag, and keeps timing figures. The manager calls plugins one after another
 * with the same mutable profile, so a later plugin sees what an earlier one changed. The timing
 * figures are separate: samples arrive one by one, and the derived values are brought up to date
 * by Refresh.
 */
#include "memory/MemoryPlugins.h"
#include "platform/Log.h"
#include <numeric>

namespace DeepSeek {

void PluginManager::RegisterPlugin(std::shared_ptr<IMemoryPlugin> plugin, MemorySystem* system) {
    // The plugin joins the list before its start-up call, so it is already counted in Count()
    // while OnSystemInitialized runs.
    plugins.push_back(plugin);
    plugin->OnSystemInitialized(system);
}

void PluginManager::NotifyMessageProcessed(const QString& message, UserMemoryProfile& profile) {
    for (const auto& p : plugins)
        p->OnMessageProcessed(message, profile);
}

void PluginManager::NotifyMemoryRetrieved(const MemoryVector& memory, UserMemoryProfile& profile) {
    for (const auto& p : plugins)
        p->OnMemoryRetrieved(memory, profile);
}

void EmotionAnalysisPlugin::OnMessageProcessed(const QString& message, UserMemoryProfile& profile) {
    const QString label = AnalyzeEmotion(message);
    profile.AddOrUpdateTag(label, MemoryTagType::Emotion, GetSentimentScore(label));
}

void EmotionAnalysisPlugin::OnSystemInitialized(MemorySystem*) {
    qCInfo(lcApp).noquote() << QStringLiteral("情感分析插件已初始化");
}

// Counts how many different words of each list occur, not how often. A message with 开心, 高兴 and 难过
// scores 2 to 1 and is 积极; a tie, or no match, gives 中性.
QString EmotionAnalysisPlugin::AnalyzeEmotion(const QString& message) {
    static const QStringList lists[3] = {
        {QStringLiteral("喜欢"), QStringLiteral("开心"), QStringLiteral("高兴"), QStringLiteral("快乐"),
         QStringLiteral("满意"), QStringLiteral("赞"), QStringLiteral("好")},
        {QStringLiteral("讨厌"), QStringLiteral("生气"), QStringLiteral("难过"), QStringLiteral("伤心"),
         QStringLiteral("不满"), QStringLiteral("坏"), QStringLiteral("差")},
        {QStringLiteral("一般"), QStringLiteral("还可以"), QStringLiteral("普通"), QStringLiteral("正常")}};
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        for (const QString& w : lists[i])
            counts[i] += message.contains(w);
    if (counts[0] > counts[1] && counts[0] > counts[2])
        return QStringLiteral("积极");
    if (counts[1] > counts[0] && counts[1] > counts[2])
        return QStringLiteral("消极");
    return QStringLiteral("中性");
}

// Expects the labels AnalyzeEmotion returns; the strings must stay equal in both, or the score
// falls to 0.
float EmotionAnalysisPlugin::GetSentimentScore(const QString& emotion) {
    if (emotion == QStringLiteral("积极"))
        return 0.8f;
    if (emotion == QStringLiteral("消极"))
        return -0.8f;
    return 0;
}

void PerformanceStats::AddProcessingTime(float timeMs) {
    processingTimes.append(timeMs);
    // Counts on after old samples are dropped, so it can exceed the number of samples kept.
    ++totalMessagesProcessed;
    if (processingTimes.size() > 1000)
        processingTimes.removeFirst();
}

void PerformanceStats::Refresh() {
    totalRuntime = float(runtimeWatch.elapsed()) / 1000.0f;
    // Without samples the previous average stays, which avoids a division by zero.
    if (!processingTimes.isEmpty())
        averageProcessingTime = std::accumulate(processingTimes.begin(), processingTimes.end(), 0.0f) /
                                float(processingTimes.size());
    // Computed from the counts, not measured: 1000 samples and 2000 messages give 2,000,000, or
    // about 1.91 after the division. The maximum keeps the peak from falling.
    const qint64 estimate = qint64(processingTimes.size()) * 1000 + qint64(totalMessagesProcessed) * 500;
    peakMemoryUsage = std::max(peakMemoryUsage, float(estimate) / 1024.0f / 1024.0f);
}

} // namespace DeepSeek
