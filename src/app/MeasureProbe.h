#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QQuickWindow;

namespace App {

/// Marks for an outside measuring tool, written to standard output one a line as
/// `measure EVENT MS [VALUE]`, MS being the system's monotonic clock in milliseconds (the
/// tool reads the same clock, so it can subtract its own start time):
/// - `first-frame`: the window's first frame was shown;
/// - `load NAME`, `loaded NAME`: a scene's load was asked for, and it was built and shown;
/// - `usable NAME`: after `loaded`, a frame was shown and the interface thread then answered
///   a 10 ms timer within 50 ms for half a second straight: the scene takes input at once.
///   Waits that keep frames coming (a fade, a timed sequence) do not delay it; stalls do.
/// Nothing is measured or written until the probe is made, and only one scene is followed.
class MeasureProbe : public QObject {
    Q_OBJECT

public:
    explicit MeasureProbe(QQuickWindow* window, QObject* parent = nullptr);

    /// Follows the load of `scene` until it is usable; other names are ignored.
    void SetFollowedScene(const QString& scene) { followed = scene; }
    void LoadStarted(const QString& scene);
    void Loaded(const QString& scene);

    /// The monotonic clock in milliseconds.
    static double NowMs();
    /// Writes one mark line and flushes it.
    static void Mark(const QString& event, const QString& value = {});
    static void MarkAt(double ms, const QString& event, const QString& value = {});

Q_SIGNALS:
    /// Just after the `usable` mark.
    void usable();

private:
    void OnFrame();
    void OnProbe();

    QPointer<QQuickWindow> window;
    QString followed;
    bool framed = false, loaded = false, framedSinceLoad = false, done = false;
    QTimer probe;
    double lastProbeMs = 0, calmSinceMs = 0;
};

} // namespace App
