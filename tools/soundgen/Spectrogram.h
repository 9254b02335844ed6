#pragma once
// A small greyscale spectrogram written as PNG: time left to right, pitch
// bottom to top on a log scale from 40 Hz to 16 kHz, brightness from -90 to
// 0 dB of full scale in 16 steps (coarse steps keep the files small).

#include "Audio.h"

#include <string>

namespace Spectrogram {

/// Writes `width` x `height` pixels; returns false when the file cannot be written.
bool Write(const Stereo& audio, const std::string& path, int width = 256, int height = 128);

} // namespace Spectrogram
