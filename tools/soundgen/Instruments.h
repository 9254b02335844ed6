#pragma once
// Pitched instruments. Each call renders one note as a mono buffer that
// starts at the note's onset and includes its release tail; `hold` is how
// long the key is held in seconds, `velocity` 0..1. The caller places the
// buffer with Stereo::AddMono. All are pure synthesis.

#include "Random.h"

#include <vector>

namespace Instruments {

/// Two-operator FM electric piano: warm tine with a soft bell attack.
std::vector<float> ElectricPiano(double hz, double hold, float velocity);
/// Felt piano: inharmonic additive partials with a muted hammer.
std::vector<float> FeltPiano(double hz, double hold, float velocity, Random& random);
/// Slow, dark pad of detuned band-limited saws through a lowpass.
std::vector<float> Pad(double hz, double hold, float velocity, double brightness);
/// Round electric bass: sine with a touch of second and third harmonic.
std::vector<float> Bass(double hz, double hold, float velocity);
/// Upright-ish bass: quicker decay and a soft thump at the pluck.
std::vector<float> UprightBass(double hz, double hold, float velocity);
/// Vibraphone: bar partials with the motor's tremolo.
std::vector<float> Vibes(double hz, double hold, float velocity);
/// Music box / celesta tine: bright and short.
std::vector<float> MusicBox(double hz, double hold, float velocity);
/// Plucked nylon string (Karplus-Strong).
std::vector<float> Nylon(double hz, double hold, float velocity, Random& random);
/// Soft breathy flute with delayed vibrato.
std::vector<float> Flute(double hz, double hold, float velocity, Random& random);

} // namespace Instruments
