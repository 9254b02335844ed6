#pragma once
// Small filters used by instruments, noises and the loudness meter.
// Biquad coefficients follow the well-known audio-EQ cookbook forms; a
// filter can be retuned between samples (the state is kept).

#include <vector>

class OnePole {
public:
    /// Lowpass with its -3 dB point at `hz`.
    void SetLowpass(double hz);
    float Lowpass(float x) { return state += coefficient * (x - state); }
    float Highpass(float x) { return x - Lowpass(x); }

private:
    float coefficient = 1.0f, state = 0.0f;
};

class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass, Peaking, HighShelf };
    void Set(Kind kind, double hz, double q, double gainDb = 0.0);
    /// Sets raw normalised coefficients (a0 = 1).
    void SetRaw(double b0, double b1, double b2, double a1, double a2);
    float Process(float x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return float(y);
    }
    void Run(std::vector<float>& samples) {
        for (auto& s : samples)
            s = Process(s);
    }

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
};
