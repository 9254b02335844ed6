#pragma once
// Harmony and melody writing. A melody is built from two-bar rhythm
// motifs: a phrase, its restatement over the next chords, a contrasting
// phrase and a cadence that lands on the tonic, so each eight bars have the
// question-and-answer shape of a tune one can hum. Strong beats take chord
// tones; other notes move mostly by step towards a rising-then-falling
// contour. Beats are quarter notes counted from the section's start.

#include "Random.h"

#include <vector>

struct Chord {
    int root;               // semitones above the key's tonic
    std::vector<int> tones; // intervals above the root
};

struct Note {
    double beat, length;
    int pitch; // MIDI
    float velocity;
};

struct Scale {
    int tonic;                // MIDI pitch class 0..11
    std::vector<int> degrees; // intervals above the tonic
    bool Contains(int pitch) const;
};

/// Chord tones as absolute pitches near `centre`, smoothly led from one chord to the next.
std::vector<int> VoiceChord(const Chord& chord, int tonic, int centre, bool dropRoot);

/// Eight bars (or `bars`, a multiple of two) of melody over `chords` (one a bar).
std::vector<Note> WriteMelody(const std::vector<Chord>& chords, const Scale& scale, int low, int high,
                              bool sparse, Random& random);

/// A slow line of one or two long chord tones a bar, to sit under or over a melody.
std::vector<Note> WriteCounterLine(const std::vector<Chord>& chords, const Scale& scale, int low, int high,
                                   Random& random);
