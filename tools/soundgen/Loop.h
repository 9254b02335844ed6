#pragma once
// Turns a sound into a seamless loop. The source must run `fade` frames past
// the loop's `length`; that overhang is crossfaded into the first `fade`
// frames, so the last frame of the loop is followed, in the source itself,
// by what now plays at its start. Equal-power weights suit independent
// noise; linear weights suit material that repeats exactly (a clock).

#include "Audio.h"

#include <cmath>

inline Stereo CrossfadeLoop(const Stereo& source, size_t length, size_t fade, bool equalPower) {
    Stereo loop(length);
    for (size_t i = 0; i < length; ++i) {
        loop.left[i] = source.left[i];
        loop.right[i] = source.right[i];
    }
    for (size_t i = 0; i < fade && length + i < source.Frames(); ++i) {
        const double t = (double(i) + 0.5) / double(fade);
        const double in = equalPower ? std::sin(t * PI / 2) : t,
                     out = equalPower ? std::cos(t * PI / 2) : 1.0 - t;
        loop.left[i] = float(source.left[i] * in + source.left[length + i] * out);
        loop.right[i] = float(source.right[i] * in + source.right[length + i] * out);
    }
    return loop;
}
