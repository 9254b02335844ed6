#pragma once
// Note envelopes: a linear attack, an exponential fall towards a sustain
// level, and an exponential release once the key is let go.

#include <cmath>

struct Envelope {
    double attack = 0.005, decay = 1.0, sustain = 0.0, release = 0.2;

    double At(double t, double hold) const {
        double level = t < attack ? t / attack : sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
        if (t > hold)
            level *= std::exp(-(t - hold) / release);
        return level;
    }
    /// Length after which the note is inaudible (about -60 dB into the release).
    double Length(double hold) const { return hold + release * 7.0; }
};
