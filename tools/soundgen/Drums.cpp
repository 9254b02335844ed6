/*
 * Synthesises single drum hits sample by sample, each into a fresh mono buffer. The kick is a
 * falling sine, the rim a struck resonant filter, and the others are filtered noise under a decay
 * or an arch, with a short tone added in the snare. Filters are local to each call, so hits share
 * no state except the Random that the caller passes in. Each noisy hit advances that generator, so
 * adding or reordering hits changes the noise of later ones.
 */
#include "Drums.h"

#include "Audio.h"
#include "Filters.h"

#include <cmath>

namespace Drums {
namespace {
std::vector<float> Buffer(double seconds) {
    return std::vector<float>(size_t(seconds * RATE), 0.0f);
}
} // namespace

std::vector<float> Kick(float velocity) {
    auto out = Buffer(0.5);
    double phase = 0;
    OnePole low;
    low.SetLowpass(900.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        // Falls from 116 Hz at the onset towards 46 Hz, passing about 72 Hz after 35 ms. Summing
        // the phase keeps the wave continuous while the pitch moves.
        const double hz = 46.0 + 70.0 * std::exp(-t / 0.035);
        phase += TAU * hz / RATE;
        const double body = std::sin(phase) * std::exp(-t / 0.22);
        // A ramp of 40 samples, under 1 ms, that gives the onset an edge the sine lacks.
        const double click = (i < 40 ? 0.15 * (1.0 - i / 40.0) : 0.0);
        out[i] = low.Lowpass(float((body + click) * velocity));
    }
    return out;
}

std::vector<float> Snare(float velocity, Random& random) {
    auto out = Buffer(0.35);
    Biquad band;
    band.Set(Biquad::Kind::Bandpass, 1900.0, 0.8);
    OnePole tone;
    tone.SetLowpass(4000.0);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        phase += TAU * 185.0 / RATE;
        const double noise = band.Process(random.Noise()) * std::exp(-t / 0.09);
        const double body = std::sin(phase) * std::exp(-t / 0.04) * 0.5;
        out[i] = tone.Lowpass(float((noise * 1.4 + body) * velocity));
    }
    return out;
}

std::vector<float> Rim(float velocity) {
    auto out = Buffer(0.12);
    Biquad ring;
    ring.Set(Biquad::Kind::Bandpass, 1700.0, 9.0);
    for (size_t i = 0; i < out.size(); ++i) {
        // Eight samples of 1 strike the narrow bandpass; what is heard is its ringing at 1700 Hz.
        const float impulse = i < 8 ? 1.0f : 0.0f;
        out[i] = ring.Process(impulse) * 3.0f * velocity * float(std::exp(-double(i) / (0.03 * RATE)));
    }
    return out;
}

std::vector<float> Hat(float velocity, bool open, Random& random) {
    const double decay = open ? 0.18 : 0.035;
    // Six decay times bring the level to about 0.0025 before the buffer ends: 0.21 s closed, 1.08
    // s open.
    auto out = Buffer(decay * 6.0);
    Biquad high, air;
    high.Set(Biquad::Kind::Highpass, 7000.0, 0.7);
    air.Set(Biquad::Kind::Lowpass, 12000.0, 0.7);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = air.Process(high.Process(random.Noise())) * velocity *
                 float(std::exp(-double(i) / (decay * RATE)));
    return out;
}

std::vector<float> Brush(float velocity, double seconds, Random& random) {
    auto out = Buffer(seconds + 0.1);
    Biquad band;
    band.Set(Biquad::Kind::Bandpass, 3800.0, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        // The half sine peaks midway, so a 0.4 s stroke is loudest at 0.2 s.
        const double shape =
            std::sin(PI * std::min(1.0, t / seconds)) * (t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.02));
        out[i] = band.Process(random.Noise()) * float(shape * velocity);
    }
    return out;
}

std::vector<float> Shaker(float velocity, Random& random) {
    auto out = Buffer(0.12);
    Biquad band;
    band.Set(Biquad::Kind::Bandpass, 6500.0, 1.2);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        // Both branches equal 1 at 12 ms, so the rise meets the fall without a step.
        const double shape = (t < 0.012 ? t / 0.012 : std::exp(-(t - 0.012) / 0.03));
        out[i] = band.Process(random.Noise()) * float(shape * velocity);
    }
    return out;
}

} // namespace Drums
