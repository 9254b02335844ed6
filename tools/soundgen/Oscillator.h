#pragma once
// A sine oscillator by rotation (two multiplies a sample), accurate over the
// few seconds a note lasts and much cheaper than calling sin per sample.

#include "Audio.h"

#include <cmath>

class Oscillator {
public:
    Oscillator(double hz, double phase = 0.0)
        : c(std::cos(TAU * hz / RATE))
        , s(std::sin(TAU * hz / RATE))
        , x(std::cos(phase))
        , y(std::sin(phase)) {}
    /// Current sine value, then advances one sample.
    double Next() {
        const double out = y;
        const double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        return out;
    }

private:
    double c, s, x, y;
};

/// Band-limited sawtooth by PolyBLEP, for pads.
class Saw {
public:
    explicit Saw(double hz, double phase = 0.0)
        : step(hz / RATE)
        , phase(phase) {}
    double Next() {
        double value = 2.0 * phase - 1.0;
        value -= Blep(phase);
        phase += step;
        if (phase >= 1.0)
            phase -= 1.0;
        return value;
    }

private:
    double Blep(double t) const {
        if (t < step) {
            t /= step;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - step) {
            t = (t - 1.0) / step;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }
    double step, phase;
};
