#pragma once
// A small stereo room: eight damped comb filters and four allpasses per
// side (the classic Schroeder-Moorer layout), with the right side's delays
// a little longer so the two sides decorrelate.

#include "Audio.h"

#include <vector>

class Reverb {
public:
    /// `size` 0..1 sets the decay, `damping` 0..1 darkens the tail.
    Reverb(double size, double damping);
    /// Returns the wet signal only (same length plus `tailSeconds`).
    Stereo Process(const Stereo& dry, double tailSeconds);

private:
    struct Line {
        std::vector<float> buffer;
        size_t index = 0;
        float filter = 0.0f;
    };
    float Comb(Line& line, float x);
    static float Allpass(Line& line, float x);

    float feedback, damp;
    std::vector<Line> combs[2], allpasses[2];
};
