#pragma once
// The sample buffer shared by every part of the generator: stereo floats at
// one fixed rate, plus a few helpers to place and scale sound in it.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TAU = 2.0 * PI;

struct Stereo {
    std::vector<float> left, right;

    Stereo() = default;
    explicit Stereo(size_t frames)
        : left(frames, 0.0f)
        , right(frames, 0.0f) {}
    static Stereo Seconds(double seconds) { return Stereo(size_t(seconds * RATE)); }
    size_t Frames() const { return left.size(); }
    double Duration() const { return double(Frames()) / RATE; }

    /// Adds a mono signal at `start` with an equal-power pan (-1 left, +1 right).
    void AddMono(const std::vector<float>& mono, size_t start, float gain, float pan) {
        const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * PI / 4.0;
        const float gl = float(std::cos(angle) * gain), gr = float(std::sin(angle) * gain);
        for (size_t i = 0; i < mono.size() && start + i < Frames(); ++i) {
            left[start + i] += mono[i] * gl;
            right[start + i] += mono[i] * gr;
        }
    }
    void Add(const Stereo& other, size_t start, float gain) {
        for (size_t i = 0; i < other.Frames() && start + i < Frames(); ++i) {
            left[start + i] += other.left[i] * gain;
            right[start + i] += other.right[i] * gain;
        }
    }
    void Scale(float gain) {
        for (auto& s : left)
            s *= gain;
        for (auto& s : right)
            s *= gain;
    }
};

inline double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double GainToDb(double gain) {
    return gain > 1e-12 ? 20.0 * std::log10(gain) : -240.0;
}
