#include "platform/Settings.h"
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A one-key save while the store holds a 4 MB value: the stored settings write the one row
// (one fsync), QSettings rewrites its whole file.
namespace {

const QString BIG = QString(4 * 1024 * 1024, u'x');

void SettingsSave(benchmark::State& state) {
    QTemporaryDir dir;
    Platform::Settings settings(dir.filePath(QStringLiteral("settings.db")));
    settings.SetString(QStringLiteral("big"), BIG);
    settings.Flush();
    int i = 0;
    for (auto _ : state) {
        settings.SetString(QStringLiteral("key"), QString::number(++i));
        settings.Flush();
    }
}
BENCHMARK(SettingsSave)->Name("SettingsSaveBeside4MB/Velmora")->Unit(benchmark::kMillisecond)->UseRealTime();

void QSettingsSave(benchmark::State& state) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("big"), BIG);
    settings.sync();
    int i = 0;
    for (auto _ : state) {
        settings.setValue(QStringLiteral("key"), QString::number(++i));
        settings.sync();
    }
}
BENCHMARK(QSettingsSave)->Name("SettingsSaveBeside4MB/Qt")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
