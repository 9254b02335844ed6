#pragma once
// The last stage of every sound: loudness normalisation and a peak limiter,
// so that nothing leaves the generator above its ceiling.

#include "Audio.h"

namespace Master {

/// Scales to `lufs` integrated loudness, then limits peaks to `ceilingDb`.
void Normalise(Stereo& audio, double lufs, double ceilingDb);
/// Scales so that the sample peak is `peakDb`.
void PeakNormalise(Stereo& audio, double peakDb);
/// Look-ahead limiter: gain falls before a peak arrives and recovers slowly.
void Limit(Stereo& audio, double ceilingDb);
/// Linear fades at both ends (seconds).
void Fade(Stereo& audio, double in, double out);

} // namespace Master
