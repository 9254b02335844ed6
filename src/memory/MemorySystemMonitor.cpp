/*
 * Refreshes the engine's statistics every frame and, on request, writes them to a text file
 * together with the tag counts. Start obtains the engine; without one, Update does nothing and the
 * report falls back to default values. A request runs through BuildReport and then SaveReport,
 * whose exception GenerateDiagnosticReport turns into a log line and a false result.
 */
#include "memory/MemorySystemMonitor.h"
#include "host/Engine.h"
#include "memory/MemorySystem.h"
#include "memory/MemoryText.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace DeepSeek {

MemorySystemMonitor::MemorySystemMonitor(QObject* parent)
    : Host::Component(parent) {}

void MemorySystemMonitor::Start() {
    // Instance creates the engine on first use, so starting this monitor is enough to bring the
    // memory engine up.
    memorySystem = MemorySystem::Instance();
}

void MemorySystemMonitor::Update() {
    // The QPointer turns null when the engine is destroyed, so it is tested on every frame rather
    // than once in Start.
    PerformanceStats* stats = memorySystem ? memorySystem->performanceStats() : nullptr;
    if (!stats)
        return;
    stats->Refresh();
    // Compared after the refresh, in milliseconds. The warning is logged again on each frame for
    // as long as the mean stays above 1000.
    if (stats->averageProcessingTime > 1000)
        qCWarning(lcApp).noquote()
            << QStringLiteral("记忆系统处理过慢: %1ms").arg(double(stats->averageProcessingTime));
}

QString MemorySystemMonitor::BuildReport() const {
    const PerformanceStats* stats = memorySystem ? memorySystem->performanceStats() : nullptr;
    // Default statistics stand in when there are none, so the first four figures are always
    // printed. The object must live as long as the reference `s` that may point to it.
    const PerformanceStats none;
    const PerformanceStats& s = stats ? *stats : none;
    QString text = QStringLiteral("=== 记忆系统诊断报告 ===\n");
    text += QStringLiteral("运行时间: %1秒\n").arg(s.totalRuntime, 0, 'f', 2);
    text += QStringLiteral("处理消息总数: %1\n").arg(s.totalMessagesProcessed);
    text += QStringLiteral("平均处理时间: %1ms\n").arg(s.averageProcessingTime, 0, 'f', 2);
    text += QStringLiteral("峰值内存使用: %1MB\n").arg(s.peakMemoryUsage, 0, 'f', 2);
    if (memorySystem) {
        const MemorySystem::DetailedStats d = memorySystem->GetDetailedMemoryStats();
        QStringList parts;
        for (const auto& [type, count] : d.byType)
            parts.append(QStringLiteral("%1: %2").arg(TagTypeName(type)).arg(count));
        text += QStringLiteral("\n=== 内存分析 ===\n");
        text += QStringLiteral("标签数量: %1\n").arg(d.tags);
        text += QStringLiteral("记忆向量: %1\n").arg(d.vectors);
        text += QStringLiteral("总交互次数: %1\n").arg(d.interactions);
        text += QStringLiteral("标签分布: ") + parts.join(QStringLiteral(", ")) + QLatin1Char('\n');
    }
    return text;
}

bool MemorySystemMonitor::GenerateDiagnosticReport() {
    // A scene control calls this: a failed write is told in the log, never thrown through QML.
    try {
        SaveReport(BuildReport());
        return true;
    } catch (const std::exception& e) {
        qCCritical(lcApp).noquote() << QStringLiteral("[MemorySystemMonitor] 诊断报告保存失败: ") +
                                           QString::fromStdString(e.what());
        return false;
    }
}

void MemorySystemMonitor::SaveReport(const QString& report) {
    // The name is only as fine as one second, so two reports within the same second go to the same
    // path.
    const QString name = QStringLiteral("MemoryDiagnostic_%1.txt")
                             .arg(MemoryText::Now().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    const QString path = Host()->DataPath(name);
    QString error;
    // Throwing here skips the assignment below, so LastReportPath keeps naming the last report
    // that was actually written.
    if (!Platform::Files::WriteAtomic(path, report.toUtf8(), &error))
        throw std::runtime_error(error.toStdString());
    lastReportPath = path;
    qCInfo(lcApp).noquote() << QStringLiteral("诊断报告已保存到: ") + path;
}

} // namespace DeepSeek
