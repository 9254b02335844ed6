/*
 * Runs ApplyMemoryToPrompt once between Restart and Stop, then logs the duration and result length
 * twice: as readable lines and as one line of key=value pairs. A std::exception from the call ends
 * in an error line and does not reach the caller.
 */
#include "memory/PerformanceMonitor.h"
#include "memory/MemoryText.h"
#include "platform/Log.h"

namespace DeepSeek {

void PerformanceMonitor::MonitorMemoryApplier(MemoryApplier& applier, const QString& prompt,
                                              const UserMemoryProfile* profile) {
    try {
        stopwatch.Restart();
        const QString result = applier.ApplyMemoryToPrompt(prompt, profile);
        stopwatch.Stop();
        const double elapsed = stopwatch.ElapsedMilliseconds();
        // The cast drops the fraction, so 12.7 ms shows as 12 here, while LogPerformanceMetrics
        // receives the double.
        qCInfo(lcApp).noquote() << QStringLiteral("记忆应用耗时: %1ms").arg(qint64(elapsed));
        qCInfo(lcApp).noquote() << QStringLiteral("生成上下文长度: %1").arg(result.size());
        LogPerformanceMetrics(elapsed, result.size());
    } catch (const std::exception& e) {
        // A throw skips the Stop above, so the member stopwatch is stopped here.
        stopwatch.Stop();
        qCCritical(lcApp).noquote() << QStringLiteral("性能监控中发生错误: ") + QString::fromUtf8(e.what());
    }
}

void PerformanceMonitor::LogPerformanceMetrics(double elapsedMs, qsizetype resultLength) const {
    const QStringList pairs = {QStringLiteral("elapsed_ms=%1").arg(elapsedMs),
                               QStringLiteral("result_length=%1").arg(resultLength),
                               QStringLiteral("timestamp=%1").arg(MemoryText::Now().toString(Qt::TextDate))};
    qCInfo(lcApp).noquote() << QStringLiteral("性能指标: ") + pairs.join(QStringLiteral(", "));
}

} // namespace DeepSeek
