#include "app/MeasureProbe.h"
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace App {

namespace {
constexpr int PROBE_MS = 10;
constexpr double LATE_MS = 50;  // a timer answered later than this is a stall
constexpr double CALM_MS = 500; // how long the thread must answer in time
} // namespace

MeasureProbe::MeasureProbe(QQuickWindow* w, QObject* parent)
    : QObject(parent)
    , window(w) {
    connect(window, &QQuickWindow::frameSwapped, this, &MeasureProbe::OnFrame, Qt::DirectConnection);
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(PROBE_MS);
    connect(&probe, &QTimer::timeout, this, &MeasureProbe::OnProbe);
}

double MeasureProbe::NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void MeasureProbe::Mark(const QString& event, const QString& value) {
    MarkAt(NowMs(), event, value);
}

void MeasureProbe::MarkAt(double ms, const QString& event, const QString& value) {
    const QByteArray line =
        QStringLiteral("measure %1 %2%3\n")
            .arg(event, QString::number(ms, 'f', 3), value.isEmpty() ? QString() : u' ' + value)
            .toUtf8();
    fwrite(line.constData(), 1, size_t(line.size()), stdout);
    fflush(stdout);
}

void MeasureProbe::LoadStarted(const QString& scene) {
    if (scene != followed || done)
        return;
    Mark(QStringLiteral("load"), scene);
    loaded = framedSinceLoad = false;
}

void MeasureProbe::Loaded(const QString& scene) {
    if (scene != followed || done)
        return;
    Mark(QStringLiteral("loaded"), scene);
    loaded = true;
    framedSinceLoad = false;
    lastProbeMs = calmSinceMs = NowMs();
    probe.start();
}

void MeasureProbe::OnFrame() {
    // Frames may be shown on a render thread: the time is taken there, the rest is done on
    // the thread that owns the probe.
    const double at = NowMs();
    QMetaObject::invokeMethod(
        this,
        [this, at] {
            if (!framed) {
                framed = true;
                MarkAt(at, QStringLiteral("first-frame"));
            }
            if (loaded && !framedSinceLoad) {
                framedSinceLoad = true;
                calmSinceMs = std::max(calmSinceMs, at);
            }
        },
        Qt::QueuedConnection);
}

void MeasureProbe::OnProbe() {
    const double now = NowMs();
    if (now - lastProbeMs > LATE_MS)
        calmSinceMs = now;
    lastProbeMs = now;
    if (!framedSinceLoad || now - calmSinceMs < CALM_MS)
        return;
    probe.stop();
    done = true;
    // The scene was usable from the start of the calm stretch.
    MarkAt(calmSinceMs, QStringLiteral("usable"), followed);
    Q_EMIT usable();
}

} // namespace App
