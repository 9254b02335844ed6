#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {

/// Prints the usual table, then one ratio line per pair of benchmarks named "X/Velmora" and
/// "X/Qt" or "X/Before" (how many times longer the Qt way or the earlier way takes).
/// A ratio with two significant digits at least, so that a small one never prints as 0.0.
std::string Ratio(double r) {
    char text[32];
    std::snprintf(text, sizeof text, r >= 10 ? "%.0f" : r >= 1 ? "%.1f" : "%.2g", r);
    return text;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                std::string name = run.benchmark_name();
                if (const auto at = name.find("/real_time"); at != std::string::npos)
                    name.erase(at);
                times[name] = run.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        for (const auto& [name, ours] : times) {
            const auto slash = name.rfind("/Velmora");
            if (slash == std::string::npos)
                continue;
            const std::string base = name.substr(0, slash);
            const auto qt = times.find(base + "/Qt");
            if (qt != times.end() && ours > 0)
                std::printf("ratio %s: Qt takes %s times as long\n", base.c_str(),
                            Ratio(qt->second / ours).c_str());
            const auto before = times.find(base + "/Before");
            if (before != times.end() && ours > 0)
                std::printf("ratio %s: the earlier way takes %s times as long\n", base.c_str(),
                            Ratio(before->second / ours).c_str());
        }
    }

private:
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
