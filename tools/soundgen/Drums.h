#pragma once
// Soft percussion, one hit per call as a mono buffer (onset at index 0).
// Tuned for a gentle beat under calm music: round kicks, muted snares,
// quiet hats and brushes.

#include "Random.h"

#include <vector>

namespace Drums {

std::vector<float> Kick(float velocity);
std::vector<float> Snare(float velocity, Random& random);
std::vector<float> Rim(float velocity);
std::vector<float> Hat(float velocity, bool open, Random& random);
/// A brush drawn across the snare head: a swish of `seconds`.
std::vector<float> Brush(float velocity, double seconds, Random& random);
std::vector<float> Shaker(float velocity, Random& random);

} // namespace Drums
