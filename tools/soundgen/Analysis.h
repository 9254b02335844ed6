#pragma once
// Measurements of a finished sound.
//
// Loudness is integrated loudness after ITU-R BS.1770: K-weighting (a high
// shelf and a highpass), mean square summed over the channels, in 400 ms
// blocks with 75 % overlap, gated at -70 LUFS and then 10 LU below the mean
// of the blocks that passed. Sounds shorter than one block are measured
// whole, without gating.
//
// The loop seam step tells whether playing the end straight into the start
// makes a click. Across the seam (last sample to first) it takes the jump
// of single samples and of 32-sample means, and subtracts the largest jump
// of the same kind found anywhere within 4096 samples on either side. What
// is left is a step that the sound itself does not make; it is reported in
// dB of full scale, or -120 dB when nothing is left.

#include "Audio.h"

namespace Analysis {

double Peak(const Stereo& audio);
double PeakDb(const Stereo& audio);
double Loudness(const Stereo& audio);
double SeamStepDb(const Stereo& audio);

} // namespace Analysis
