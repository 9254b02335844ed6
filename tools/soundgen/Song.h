#pragma once
// A song as data, and its rendering. The form is fixed and simple: an intro
// of chords, a tune (A), a bridge on other chords with a second voice (B),
// the tune again with that voice (A'), and an outro whose last chord rings
// out under a fade. Sizes are in bars of four beats.

#include "Audio.h"
#include "Melody.h"

#include <cstdint>
#include <string>
#include <vector>

enum class Voice { ElectricPiano, FeltPiano, Pad, Vibes, MusicBox, Nylon, Flute, Bass, UprightBass };
enum class Beat { LoFi, Brushes, Sparse };
enum class Comping { Stabs, Charleston, Arpeggio, Strum };

struct SongSpec {
    std::string title;
    uint64_t seed;
    double bpm;
    int tonic;                        // MIDI pitch of the key's tonic, around 60
    std::vector<int> scale;           // intervals above the tonic
    double swing;                     // 0 straight .. 0.33 full triplet swing of eighths
    std::vector<Chord> verse, bridge; // one chord a bar, four bars, repeated
    Voice chords, lead, counter, bass;
    Comping comping;
    Beat beat;
    double padLevel, reverbSize, reverbWet;
    bool vinyl;
    int leadLow, leadHigh; // MIDI range of the tune
};

/// Renders the whole song, normalised to the app's music loudness.
Stereo RenderSong(const SongSpec& spec);
/// The four songs, in the order of their file numbers.
const std::vector<SongSpec>& AllSongs();
