/*
 * Turns a dry sound into its reverberation alone. Process feeds the mono sum of the input to each
 * side's parallel combs, then sends their total through that side's allpasses in series. The delay
 * lines keep their contents between calls, so a second Process on the same object starts with what
 * still rings from the first.
 */
#include "Reverb.h"

namespace {
constexpr int COMB_TUNING[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_TUNING[4] = {556, 441, 341, 225};
constexpr int SPREAD = 23;
} // namespace

// A `size` of 0..1 gives a feedback of 0.70 to 0.98; it must stay below 1 for the tail to die
// away.
Reverb::Reverb(double size, double damping)
    : feedback(float(0.7 + 0.28 * size))
    , damp(float(damping * 0.4)) {
    for (int side = 0; side < 2; ++side) {
        for (int t : COMB_TUNING)
            combs[side].push_back({std::vector<float>(size_t(t + side * SPREAD), 0.0f)});
        for (int t : ALLPASS_TUNING)
            allpasses[side].push_back({std::vector<float>(size_t(t + side * SPREAD), 0.0f)});
    }
}

float Reverb::Comb(Line& line, float x) {
    const float out = line.buffer[line.index];
    // A one-pole lowpass inside the loop, so treble fades faster with each trip round.
    line.filter = out * (1.0f - damp) + line.filter * damp;
    line.buffer[line.index] = x + line.filter * feedback;
    line.index = (line.index + 1) % line.buffer.size();
    return out;
}

float Reverb::Allpass(Line& line, float x) {
    const float delayed = line.buffer[line.index];
    line.buffer[line.index] = x + delayed * 0.5f;
    line.index = (line.index + 1) % line.buffer.size();
    return delayed - x;
}

Stereo Reverb::Process(const Stereo& dry, double tailSeconds) {
    Stereo wet(dry.Frames() + size_t(tailSeconds * RATE));
    for (size_t i = 0; i < wet.Frames(); ++i) {
        const float in = i < dry.Frames() ? (dry.left[i] + dry.right[i]) * 0.015f : 0.0f;
        for (int side = 0; side < 2; ++side) {
            float sum = 0.0f;
            for (auto& comb : combs[side])
                sum += Comb(comb, in);
            for (auto& allpass : allpasses[side])
                sum = Allpass(allpass, sum);
            (side == 0 ? wet.left : wet.right)[i] = sum;
        }
    }
    return wet;
}
