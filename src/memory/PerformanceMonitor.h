#pragma once
#include "memory/MemoryApplier.h"
#include "platform/Stopwatch.h"

namespace DeepSeek {

/// Times one run of a memory paragraph builder and logs the figures (information lines);
/// the enriched prompt itself is dropped. Logs and swallows any failure.
class PerformanceMonitor {
public:
    void MonitorMemoryApplier(MemoryApplier& applier, const QString& prompt,
                              const UserMemoryProfile* profile);

private:
    void LogPerformanceMetrics(double elapsedMs, qsizetype resultLength) const;
    Platform::Stopwatch stopwatch;
};

} // namespace DeepSeek
