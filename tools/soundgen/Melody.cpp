/*
 * Writes melodies and counter lines as lists of timed notes, and voices chords. WriteMelody picks
 * two-bar rhythms and hands each to WritePhrase, which asks ChoosePitch for a pitch per slot;
 * `previous` is passed by reference so the line stays connected from one phrase to the next. All
 * draws come from the caller's Random, so their order is part of the result: adding or moving one
 * changes the notes that follow.
 */
#include "Melody.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

struct Slot {
    int start, length; // in eighth notes within two bars (16)
};
using Rhythm = std::vector<Slot>;

// The patterns are statics because WriteMelody keeps references and pointers into them. Slots
// within a pattern ascend, do not overlap and end by 16.
const std::vector<Rhythm>& Rhythms(bool sparse) {
    static const std::vector<Rhythm> busy = {
        {{0, 2}, {2, 1}, {3, 1}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
        {{1, 1}, {2, 1}, {3, 2}, {5, 3}, {8, 1}, {9, 1}, {10, 2}, {12, 4}},
        {{0, 3}, {3, 1}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},
        {{2, 2}, {4, 1}, {5, 1}, {6, 2}, {8, 3}, {11, 1}, {12, 4}},
        {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {6, 2}, {8, 4}, {12, 2}, {14, 2}},
    };
    static const std::vector<Rhythm> calm = {
        {{0, 4}, {4, 2}, {6, 2}, {8, 8}},
        {{2, 2}, {4, 4}, {8, 3}, {11, 1}, {12, 4}},
        {{0, 3}, {3, 3}, {6, 2}, {8, 6}},
        {{1, 1}, {2, 2}, {4, 4}, {10, 2}, {12, 4}},
    };
    return sparse ? calm : busy;
}

const Rhythm& Cadence(bool sparse) {
    static const Rhythm busy = {{0, 2}, {2, 2}, {4, 1}, {5, 1}, {6, 2}, {8, 8}};
    static const Rhythm calm = {{0, 4}, {4, 4}, {8, 8}};
    return sparse ? calm : busy;
}

bool IsChordTone(int pitch, const Chord& chord, int tonic) {
    // Adding 12 before the second remainder keeps it non-negative. Pitch 59 with tonic 0, root 7
    // and tone 4 leaves 48, a multiple of 12, so it matches in any octave.
    for (int tone : chord.tones)
        if (((pitch - tonic - chord.root - tone) % 12 + 12) % 12 == 0)
            return true;
    return false;
}

/// Picks the pitch that best continues the line: near the previous note and the contour, a chord tone when
/// strong.
int ChoosePitch(int previous, double target, bool strong, const Chord& chord, const Scale& scale, int low,
                int high, Random& random) {
    // Returned unchanged when no pitch in the range is in the scale or the chord.
    int best = previous;
    double bestScore = 1e9;
    for (int p = low; p <= high; ++p) {
        if (!scale.Contains(p) && !IsChordTone(p, chord, scale.tonic))
            continue;
        const int leap = std::abs(p - previous);
        // The lowest score wins. A step of 2 semitones costs 0.8, a leap of 5 costs 3.5, and each
        // semitone away from the target adds 0.25.
        double score = (leap <= 2 ? leap * 0.4 : 0.8 + (leap - 2) * 0.9) + std::abs(p - target) * 0.25;
        if (strong && !IsChordTone(p, chord, scale.tonic))
            score += 3.0;
        if (p == previous)
            score += 0.9;
        if (leap > 7)
            score += 4.0;
        // One draw per candidate: enough to reorder close scores, but too small to cancel the 3.0
        // or 4.0 penalty by itself.
        score += random.Uniform() * 1.4;
        if (score < bestScore)
            bestScore = score, best = p;
    }
    return best;
}

void WritePhrase(std::vector<Note>& out, const Rhythm& rhythm, const std::vector<Chord>& chords,
                 size_t firstBar, double start, const Scale& scale, int low, int high, double lift,
                 int& previous, bool cadence, Random& random) {
    const double middle = (low + high) / 2.0;
    for (size_t i = 0; i < rhythm.size(); ++i) {
        const Slot& slot = rhythm[i];
        // Eighths 0 to 7 take the phrase's first chord and 8 to 15 its second. `chords` must not
        // be empty, or size() - 1 wraps round.
        const size_t bar = std::min(chords.size() - 1, firstBar + size_t(slot.start / 8));
        const double position = double(slot.start) / 16.0;
        // The arch starts 2 semitones below middle + lift, peaks 1 above it at eighth 8 and then
        // falls again.
        const double target = middle + lift + 3.0 * std::sin(3.14159 * position) - 2.0;
        const bool strong = slot.start % 4 == 0;
        int pitch = ChoosePitch(previous, target, strong, chords[bar], scale, low, high, random);
        if (cadence && i + 1 == rhythm.size()) {
            // end on the tonic nearest the line
            int best = -1;
            // `previous` still holds the note before this one, so nearness is measured from there;
            // a tie keeps the lower tonic. With no tonic in range the pitch chosen above stands.
            for (int p = low; p <= high; ++p)
                if ((p - scale.tonic) % 12 == 0 &&
                    (best < 0 || std::abs(p - previous) < std::abs(best - previous)))
                    best = p;
            if (best >= 0)
                pitch = best;
        }
        previous = pitch;
        const float velocity = float((strong ? 0.82 : 0.66) + random.Range(-0.07, 0.07));
        // Eighths become beats, and each note sounds for 92% of its slot: 4 eighths give 1.84
        // beats, leaving a small gap before the next.
        out.push_back({start + slot.start * 0.5, slot.length * 0.5 * 0.92, pitch, velocity});
    }
}

} // namespace

bool Scale::Contains(int pitch) const {
    const int pc = ((pitch - tonic) % 12 + 12) % 12;
    return std::find(degrees.begin(), degrees.end(), pc) != degrees.end();
}

std::vector<int> VoiceChord(const Chord& chord, int tonic, int centre, bool dropRoot) {
    std::vector<int> pitches;
    for (size_t i = 0; i < chord.tones.size(); ++i) {
        if (dropRoot && i == 0 && chord.tones.size() > 3)
            continue;
        int p = tonic + chord.root + chord.tones[i];
        // Folds the tone into the twelve semitones from centre - 6 to centre + 5, where each pitch
        // class has exactly one place. With centre 60, a tone at 11 climbs to 59.
        while (p < centre - 6)
            p += 12;
        while (p >= centre + 6)
            p -= 12;
        pitches.push_back(p);
    }
    // unique removes only neighbouring duplicates, so the sort must come first; tones an octave
    // apart fold onto the same pitch.
    std::sort(pitches.begin(), pitches.end());
    pitches.erase(std::unique(pitches.begin(), pitches.end()), pitches.end());
    return pitches;
}

std::vector<Note> WriteMelody(const std::vector<Chord>& chords, const Scale& scale, int low, int high,
                              bool sparse, Random& random) {
    const auto& rhythms = Rhythms(sparse);
    const Rhythm& motif = rhythms[size_t(random.Int(0, int(rhythms.size()) - 1))];
    const Rhythm* contrast = &rhythms[size_t(random.Int(0, int(rhythms.size()) - 1))];
    // Both draws hit the same pattern, so take the next one, wrapping at the end.
    if (contrast == &motif)
        contrast = &rhythms[(size_t(contrast - rhythms.data()) + 1) % rhythms.size()];
    std::vector<Note> out;
    int previous = (low + high) / 2;
    const size_t phrases = chords.size() / 2;
    for (size_t phrase = 0; phrase < phrases; ++phrase) {
        const bool last = phrase + 1 == phrases;
        // Eight bars give motif, motif, contrast, cadence, with lifts of 0, 1, 3 and 0 semitones.
        const Rhythm& rhythm = last ? Cadence(sparse) : (phrase % 4 == 2 ? *contrast : motif);
        const double lift = phrase % 4 == 2 ? 3.0 : (phrase % 4 == 1 ? 1.0 : 0.0);
        WritePhrase(out, rhythm, chords, phrase * 2, double(phrase * 8), scale, low, high, lift, previous,
                    last, random);
    }
    return out;
}

std::vector<Note> WriteCounterLine(const std::vector<Chord>& chords, const Scale& scale, int low, int high,
                                   Random& random) {
    std::vector<Note> out;
    int previous = (low + high) / 2;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const int pitch =
            ChoosePitch(previous, (low + high) / 2.0, true, chords[bar], scale, low, high, random);
        previous = pitch;
        const bool split = random.Chance(0.3);
        out.push_back({bar * 4.0 + 1.0, split ? 1.8 : 2.8, pitch, 0.55f});
        // A split bar sounds from beat 1.0 to 2.8 and from 3.0 to 3.9. `previous` keeps the first
        // pitch, so the next bar continues from that one.
        if (split) {
            const int second = ChoosePitch(pitch, pitch + 2.0, false, chords[bar], scale, low, high, random);
            out.push_back({bar * 4.0 + 3.0, 0.9, second, 0.5f});
        }
    }
    return out;
}
