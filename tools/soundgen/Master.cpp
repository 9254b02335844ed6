/*
 * Sets the level of finished stereo buffers in place. Normalise alternates a loudness gain with
 * Limit, while PeakNormalise and Fade apply plain gains. Limit works from two per-sample arrays:
 * the gain a sample needs by itself, and the minimum of that over the frames ahead.
 */
#include "Master.h"

#include "Analysis.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace Master {

void PeakNormalise(Stereo& audio, double peakDb) {
    const double peak = Analysis::Peak(audio);
    if (peak > 0)
        audio.Scale(float(DbToGain(peakDb) / peak));
}

void Normalise(Stereo& audio, double lufs, double ceilingDb) {
    // Limiting can lower the loudness just set, so it is measured and corrected again; Limit ends
    // each pass so that the ceiling holds on return.
    for (int pass = 0; pass < 3; ++pass) {
        const double measured = Analysis::Loudness(audio);
        audio.Scale(float(DbToGain(lufs - measured)));
        Limit(audio, ceilingDb);
    }
}

void Limit(Stereo& audio, double ceilingDb) {
    const float ceiling = float(DbToGain(ceilingDb));
    const size_t look = size_t(0.005 * RATE), n = audio.Frames();
    std::vector<float> need(n);
    for (size_t i = 0; i < n; ++i) {
        const float peak = std::max(std::fabs(audio.left[i]), std::fabs(audio.right[i]));
        need[i] = peak > ceiling ? ceiling / peak : 1.0f;
    }
    // minimum of the needed gain over the look-ahead window (monotonic queue)
    std::vector<float> target(n);
    std::deque<size_t> window;
    // Runs `look` frames (220 at 44100 Hz) past the end, because target[i - look] is known only
    // once need[i] is queued.
    for (size_t i = 0; i < n + look; ++i) {
        if (i < n) {
            while (!window.empty() && need[window.back()] >= need[i])
                window.pop_back();
            window.push_back(i);
        }
        while (!window.empty() && window.front() + look < i)
            window.pop_front();
        if (i >= look)
            target[i - look] = window.empty() ? 1.0f : need[window.front()];
    }
    const float release = float(1.0 - std::exp(-1.0 / (0.12 * RATE)));
    const float attack = float(1.0 - std::exp(-1.0 / (0.001 * RATE)));
    float gain = 1.0f;
    for (size_t i = 0; i < n; ++i) {
        // Falls with a 1 ms time constant and recovers with 120 ms; 5 ms of warning covers over
        // 99% of a drop.
        gain += (target[i] < gain ? attack : release) * (target[i] - gain);
        const float g = std::min(gain, need[i]); // never let a sample through above the ceiling
        audio.left[i] *= g;
        audio.right[i] *= g;
    }
}

void Fade(Stereo& audio, double in, double out) {
    const size_t n = audio.Frames(), fin = size_t(in * RATE), fout = size_t(out * RATE);
    for (size_t i = 0; i < fin && i < n; ++i) {
        const float g = float(i) / float(fin);
        audio.left[i] *= g, audio.right[i] *= g;
    }
    for (size_t i = 0; i < fout && i < n; ++i) {
        const float g = float(i) / float(fout);
        audio.left[n - 1 - i] *= g, audio.right[n - 1 - i] *= g;
    }
}

} // namespace Master
