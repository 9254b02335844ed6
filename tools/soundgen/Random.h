#pragma once
// SplitMix64: a tiny, fully specified generator, so a seed gives the same
// sounds on every machine and with every standard library.

#include <cstdint>

class Random {
public:
    explicit Random(uint64_t seed)
        : state(seed) {}

    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double low, double high) { return low + (high - low) * Uniform(); }
    /// Uniform in [-1, 1): white noise.
    float Noise() { return float(Uniform() * 2.0 - 1.0); }
    /// Whole number in [low, high].
    int Int(int low, int high) { return low + int(Next() % uint64_t(high - low + 1)); }
    bool Chance(double p) { return Uniform() < p; }

private:
    uint64_t state;
};
