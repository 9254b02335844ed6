#pragma once
// The six background loops (white noise 1: rain, waves, breeze; white noise
// 2: keyboard, air conditioner, clock). Each returns a seamless loop of
// `seconds`, normalised to the ambience loudness, far below the music.

#include "Audio.h"

#include <cstdint>

namespace Ambience {

Stereo Rain(uint64_t seed, double seconds);
Stereo Waves(uint64_t seed, double seconds);
Stereo Breeze(uint64_t seed, double seconds);
Stereo Keyboard(uint64_t seed, double seconds);
Stereo AirConditioner(uint64_t seed, double seconds);
Stereo Clock(uint64_t seed, double seconds);

} // namespace Ambience
