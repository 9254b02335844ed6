/*
 * Adds up monotonic time over several runs: the current span counts live while the timer is valid,
 * and Stop moves it into `stored`, so a later Start continues the total.
 */
#pragma once
#include <QElapsedTimer>

namespace Platform {

/// A monotonic stopwatch for elapsed processing times; it adds up the spans it ran.
class Stopwatch {
public:
    static Stopwatch StartNew() {
        Stopwatch s;
        s.Start();
        return s;
    }
    void Start() {
        // Starting a running watch changes nothing; restarting the timer here would lose the span
        // so far.
        if (!timer.isValid())
            timer.start();
    }
    void Stop() {
        if (timer.isValid()) {
            stored += timer.nsecsElapsed();
            timer.invalidate();
        }
    }
    void Reset() {
        stored = 0;
        timer.invalidate();
    }
    void Restart() {
        Reset();
        Start();
    }
    bool IsRunning() const { return timer.isValid(); }
    qint64 ElapsedNanoseconds() const { return stored + (timer.isValid() ? timer.nsecsElapsed() : 0); }
    double ElapsedMilliseconds() const { return double(ElapsedNanoseconds()) / 1e6; }

private:
    QElapsedTimer timer;
    qint64 stored = 0;
};

} // namespace Platform
