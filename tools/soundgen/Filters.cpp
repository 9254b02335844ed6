/*
 * Computes filter coefficients; the per-sample work is inline in the header. Set derives a biquad
 * from kind, frequency and Q, and passes it on through SetRaw, which takes ready-made values.
 * Neither touches the delay state, so retuning in mid-sound is possible.
 */
#include "Filters.h"

#include "Audio.h"

#include <algorithm>
#include <cmath>

void OnePole::SetLowpass(double hz) {
    coefficient = float(1.0 - std::exp(-TAU * std::min(hz, RATE * 0.49) / RATE));
}

void Biquad::SetRaw(double nb0, double nb1, double nb2, double na1, double na2) {
    b0 = nb0, b1 = nb1, b2 = nb2, a1 = na1, a2 = na2;
}

void Biquad::Set(Kind kind, double hz, double q, double gainDb) {
    // Keeps the frequency above zero and below half the rate; q must not be zero.
    const double w = TAU * std::clamp(hz, 10.0, RATE * 0.45) / RATE;
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    // Dividing by 40 gives the square root of the gain, since a peaking filter reaches a * a at
    // its centre: +6 dB gives a = 1.41 and a gain of 2.
    const double a = std::pow(10.0, gainDb / 40.0);
    double nb0 = 1, nb1 = 0, nb2 = 0, na0 = 1, na1 = 0, na2 = 0;
    switch (kind) {
    case Kind::Lowpass:
        nb0 = (1 - cw) / 2, nb1 = 1 - cw, nb2 = (1 - cw) / 2;
        na0 = 1 + alpha, na1 = -2 * cw, na2 = 1 - alpha;
        break;
    case Kind::Highpass:
        nb0 = (1 + cw) / 2, nb1 = -(1 + cw), nb2 = (1 + cw) / 2;
        na0 = 1 + alpha, na1 = -2 * cw, na2 = 1 - alpha;
        break;
    case Kind::Bandpass: // unity gain at the centre
        nb0 = alpha, nb1 = 0, nb2 = -alpha;
        na0 = 1 + alpha, na1 = -2 * cw, na2 = 1 - alpha;
        break;
    case Kind::Peaking:
        nb0 = 1 + alpha * a, nb1 = -2 * cw, nb2 = 1 - alpha * a;
        na0 = 1 + alpha / a, na1 = -2 * cw, na2 = 1 - alpha / a;
        break;
    case Kind::HighShelf: {
        const double s = 2 * std::sqrt(a) * alpha;
        nb0 = a * ((a + 1) + (a - 1) * cw + s), nb1 = -2 * a * ((a - 1) + (a + 1) * cw);
        nb2 = a * ((a + 1) + (a - 1) * cw - s);
        na0 = (a + 1) - (a - 1) * cw + s, na1 = 2 * ((a - 1) - (a + 1) * cw);
        na2 = (a + 1) - (a - 1) * cw - s;
        break;
    }
    }
    // Process assumes a0 = 1, so everything is divided by it here.
    SetRaw(nb0 / na0, nb1 / na0, nb2 / na0, na1 / na0, na2 / na0);
}
