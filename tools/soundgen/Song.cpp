/*
 * Turns a SongSpec into a finished stereo mix. RenderSong lays out 32 bars, writes the melodies,
 * then walks the bars while Comp, PlayBass, PlayDrums and PlayLine add rendered notes to separate
 * stems at frames given by one Timeline. The stems are then blended with reverb, filtered, faded
 * and normalised, in that order. One Random, seeded from the spec, runs through nearly all of it,
 * so the order of its draws is part of the song: an added or removed draw changes whatever is
 * drawn later.
 */
#include "Song.h"

#include "Drums.h"
#include "Filters.h"
#include "Instruments.h"
#include "Master.h"
#include "Reverb.h"

#include <cmath>

namespace {

constexpr double SONG_LUFS = -18.0;
// main.cpp accepts encoded peaks up to -1 dBFS; the 0.6 dB kept free here helps absorb the
// overshoot a lossy codec can add.
constexpr double CEILING_DB = -1.6;
enum class Part { Intro, A, B, A2, Outro };

// Points at a chord inside the SongSpec, so the spec must outlive the bars and its chord lists
// must stay unchanged meanwhile.
struct Bar {
    const Chord* chord;
    Part part;
    int index; // bar number within its part
};

// Kept apart until the final blend, so that each part gets its own level and its own share of
// reverb.
struct Stems {
    Stereo chords, pad, bass, lead, counter, drums;
};

// The hold is in seconds, not beats. Some voices take the Random and others don't, so giving a
// part another voice can also shift the draws that follow.
std::vector<float> RenderNote(Voice voice, double hz, double hold, float velocity, Random& random) {
    switch (voice) {
    case Voice::ElectricPiano:
        return Instruments::ElectricPiano(hz, hold, velocity);
    case Voice::FeltPiano:
        return Instruments::FeltPiano(hz, hold, velocity, random);
    case Voice::Pad:
        return Instruments::Pad(hz, hold, velocity, 0.4);
    case Voice::Vibes:
        return Instruments::Vibes(hz, hold, velocity);
    case Voice::MusicBox:
        return Instruments::MusicBox(hz, hold, velocity);
    case Voice::Nylon:
        return Instruments::Nylon(hz, hold, velocity, random);
    case Voice::Flute:
        return Instruments::Flute(hz, hold, velocity, random);
    case Voice::Bass:
        return Instruments::Bass(hz, hold, velocity);
    case Voice::UprightBass:
        return Instruments::UprightBass(hz, hold, velocity);
    }
    return {};
}

// Maps beats to time. Swing moves the middle of each beat and stretches the halves around it,
// while whole beats stay on the grid.
class Timeline {
public:
    Timeline(const SongSpec& spec)
        : beatSeconds(60.0 / spec.bpm)
        , swing(spec.swing) {}
    /// Seconds at a beat position, with off-beat eighths pushed late by the swing.
    double Seconds(double beat) const {
        const double whole = std::floor(beat), frac = beat - whole;
        // With swing 0.24, late is 0.62: beat 1.5 lands at 1.62 and beat 1.25 at 1.31. A swing of
        // 0.33 gives 0.665, close to the two-thirds point of a triplet.
        const double late = 0.5 + swing * 0.5;
        const double warped = frac < 0.5 ? frac * (late / 0.5) : late + (frac - 0.5) * ((1.0 - late) / 0.5);
        return (whole + warped) * beatSeconds;
    }
    // A negative time is clamped to 0 first, because converting a negative double to size_t is
    // undefined.
    size_t Frame(double beat) const { return size_t(std::max(0.0, Seconds(beat)) * RATE); }
    double beatSeconds, swing;
};

std::vector<Bar> Form(const SongSpec& spec) {
    std::vector<Bar> bars;
    // Wraps round a chord list shorter than the part, so four chords fill eight bars twice. The
    // list must not be empty, as its size is the divisor.
    auto add = [&](const std::vector<Chord>& chords, Part part, int count) {
        for (int i = 0; i < count; ++i)
            bars.push_back({&chords[size_t(i) % chords.size()], part, i});
    };
    add(spec.verse, Part::Intro, 4);
    add(spec.verse, Part::A, 8);
    add(spec.bridge, Part::B, 8);
    add(spec.verse, Part::A2, 8);
    add(spec.verse, Part::Outro, 4);
    bars.back().chord = &spec.verse.front(); // home at the end
    return bars;
}

// Plays one bar of chords. A pattern is a list of hits, and each hit sounds the whole voicing; the
// arpeggio places single notes instead and returns early.
void Comp(Stems& stems, const SongSpec& spec, const Timeline& time, const Bar& bar, double start,
          std::vector<int>& voicing, Random& random) {
    voicing = VoiceChord(*bar.chord, spec.tonic, 62, spec.comping != Comping::Arpeggio);
    const bool last = bar.part == Part::Outro && bar.index == 3;
    struct Hit {
        double beat, hold;
        float velocity;
    };
    std::vector<Hit> hits;
    switch (spec.comping) {
    case Comping::Stabs:
        hits = {{0, 1.4, 0.7f}, {1.5, 2.3, 0.55f}};
        break;
    case Comping::Charleston:
        hits = {{0, 1.3, 0.65f}, {1.5, 0.45, 0.5f}};
        if (random.Chance(0.35))
            hits.push_back({3.5, 0.4, 0.45f});
        break;
    case Comping::Strum:
        hits = {{0, 1.9, 0.7f}, {2, 0.9, 0.5f}, {3, 0.9, 0.55f}};
        break;
    case Comping::Arpeggio: {
        const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e) {
            // The modulo keeps the index valid for small chords: with three notes, step 3 wraps to
            // note 0.
            const size_t k = size_t(order[e]) % voicing.size();
            const double beat = e * 0.5;
            // Each note rings to the end of the bar plus 0.2 s, so later notes are shorter. At 70
            // bpm without swing, the note on beat 2 holds 3.43 - 1.71 + 0.2 = 1.91 s.
            const auto note = RenderNote(
                spec.chords, MidiToHz(voicing[k]), 4.0 * time.beatSeconds - time.Seconds(beat) + 0.2,
                float(0.45 + (e % 4 == 0 ? 0.12 : 0.0) + random.Range(-0.05, 0.05)), random);
            stems.chords.AddMono(note, time.Frame(start + beat), 0.5f, float(-0.4 + 0.25 * double(k)));
        }
        // The closing bar keeps its arpeggio and adds the full chord beneath it, held for 6 s into
        // the tail.
        if (last) {
            for (size_t k = 0; k < voicing.size(); ++k)
                stems.chords.AddMono(RenderNote(spec.chords, MidiToHz(voicing[k]), 6.0, 0.5f, random),
                                     time.Frame(start), 0.45f, 0.0f);
        }
        return;
    }
    }
    // Replaces the chosen pattern with one chord of 7 beats, which outlasts the bar and rings into
    // the tail that RenderSong reserves.
    if (last)
        hits = {{0, 7.0, 0.6f}};
    // Seconds between neighbouring notes of a chord. The fourth note of a strum starts 66 ms after
    // the first, against 27 ms for the other patterns, before the random offset.
    const double strum = spec.comping == Comping::Strum ? 0.022 : 0.009;
    for (const Hit& hit : hits) {
        for (size_t k = 0; k < voicing.size(); ++k) {
            const auto note = RenderNote(spec.chords, MidiToHz(voicing[k]), hit.hold * time.beatSeconds,
                                         float(hit.velocity + random.Range(-0.05, 0.05)), random);
            const size_t at =
                time.Frame(start + hit.beat) + size_t((strum * double(k) + random.Range(0, 0.004)) * RATE);
            stems.chords.AddMono(note, at, 0.5f, float(-0.3 + 0.2 * double(k)));
        }
    }
}

// Folds the pitch by octaves into MIDI 36 to 47. The fifth can therefore end up below its root:
// with tonic 58 and chord root 7, the root is 41 and the fifth 36.
int BassPitch(const SongSpec& spec, int interval, const Chord& chord) {
    int p = spec.tonic + chord.root + interval;
    while (p >= 48)
        p -= 12;
    while (p < 36)
        p += 12;
    return p;
}

void PlayBass(Stems& stems, const SongSpec& spec, const Timeline& time, const Bar& bar, const Bar* next,
              double start, Random& random) {
    if (bar.part == Part::Intro && bar.index < 2)
        return;
    const Chord& chord = *bar.chord;
    const int root = BassPitch(spec, 0, chord);
    const int fifth = BassPitch(spec, 7, chord);
    // The final bar has no successor, so its own root stands in.
    const int nextRoot = next ? BassPitch(spec, 0, *next->chord) : root;
    struct Hit {
        double beat, hold;
        int pitch;
    };
    std::vector<Hit> hits;
    const bool last = bar.part == Part::Outro && bar.index == 3;
    if (last) {
        hits = {{0, 6.0, root}};
    } else if (spec.beat == Beat::Brushes) {
        const int third = BassPitch(spec, chord.tones.size() > 1 ? chord.tones[1] : 4, chord);
        // A semitone above or below the next bar's root, so that beat 3 leads into it. It isn't
        // folded again and may reach 35 or 48.
        const int approach = nextRoot + (random.Chance(0.5) ? 1 : -1);
        hits = {{0, 0.9, root},
                {1, 0.9, random.Chance(0.5) ? third : fifth},
                {2, 0.9, fifth},
                {3, 0.9, approach}};
    } else if (spec.beat == Beat::Sparse) {
        hits = {{0, 3.6, root}};
        if (bar.part == Part::B)
            hits = {{0, 1.8, root}, {2, 1.8, fifth}};
    } else {
        // The octave jump goes above the folded range on purpose, up to at most 59.
        hits = {{0, 1.3, root}, {1.5, 0.4, root}, {3, 0.7, random.Chance(0.5) ? fifth : root + 12}};
    }
    for (const Hit& hit : hits) {
        const Voice voice = spec.bass;
        const auto note = RenderNote(voice, MidiToHz(hit.pitch), hit.hold * time.beatSeconds,
                                     float(0.8 + random.Range(-0.06, 0.06)), random);
        stems.bass.AddMono(note, time.Frame(start + hit.beat), 1.0f, 0.0f);
    }
}

void PlayDrums(Stems& stems, const SongSpec& spec, const Timeline& time, const Bar& bar, double start,
               Random& random) {
    // The last bar of an eight-bar part, leading into the next one.
    const bool fill = bar.index == 7 && (bar.part == Part::A || bar.part == Part::B || bar.part == Part::A2);
    if (bar.part == Part::Outro && bar.index >= 2)
        return;
    // The random offset can only delay a hit, by up to 6 ms, so the unsigned frame number can't go
    // below zero.
    auto hit = [&](const std::vector<float>& sound, double beat, float gain, float pan) {
        stems.drums.AddMono(sound, time.Frame(start + beat) + size_t(random.Range(0, 0.006) * RATE), gain,
                            pan);
    };
    const bool intro = bar.part == Part::Intro;
    switch (spec.beat) {
    case Beat::LoFi:
        if (!intro || bar.index >= 2)
            for (int e = 0; e < 8; ++e)
                hit(Drums::Hat(float((e % 2 ? 0.3 : 0.5) + random.Range(-0.08, 0.08)),
                               e == 7 && bar.index % 4 == 3, random),
                    e * 0.5, 0.2f, 0.25f);
        if (intro)
            break;
        hit(Drums::Kick(0.9f), 0, 0.9f, 0.0f);
        // The second kick falls on 1.5, or a beat later by chance. A fill fixes it at 2.5 and
        // skips that draw.
        hit(Drums::Kick(0.7f), fill ? 2.5 : 1.5 + (random.Chance(0.3) ? 1.0 : 0.0), 0.9f, 0.0f);
        hit(Drums::Snare(0.7f, random), 1, 0.45f, -0.05f);
        hit(Drums::Snare(0.75f, random), 3, 0.45f, -0.05f);
        if (fill)
            hit(Drums::Snare(0.4f, random), 3.5, 0.4f, -0.05f);
        if (bar.part == Part::B)
            for (int e = 0; e < 8; ++e)
                hit(Drums::Shaker(0.4f + (e % 2) * 0.2f, random), e * 0.5, 0.2f, -0.35f);
        break;
    case Beat::Brushes:
        for (int beat = 0; beat < 4; ++beat)
            hit(Drums::Brush(float(0.5 + random.Range(-0.1, 0.1)), time.beatSeconds * 0.7, random), beat,
                0.32f, beat % 2 ? 0.2f : -0.2f);
        // The intro builds up in steps: brushes alone for two bars, then snare and hat as well;
        // the kick waits for part A.
        if (intro && bar.index < 2)
            break;
        hit(Drums::Snare(0.35f, random), 1, 0.3f, 0.0f);
        hit(Drums::Snare(0.4f, random), 3, 0.3f, 0.0f);
        hit(Drums::Hat(0.3f, false, random), 1, 0.2f, 0.3f);
        hit(Drums::Hat(0.3f, false, random), 3, 0.2f, 0.3f);
        if (intro)
            break;
        hit(Drums::Kick(0.45f), 0, 0.7f, 0.0f);
        hit(Drums::Kick(0.35f), 2, 0.7f, 0.0f);
        if (fill)
            hit(Drums::Snare(0.3f, random), 3.5, 0.3f, 0.0f);
        break;
    case Beat::Sparse:
        if (intro)
            break;
        hit(Drums::Kick(0.6f), 0, 0.8f, 0.0f);
        if (random.Chance(0.4))
            hit(Drums::Kick(0.4f), 2.5, 0.8f, 0.0f);
        hit(Drums::Rim(0.5f), 2, 0.35f, 0.15f);
        // The intro has already left the switch, so this means B, A2 and the first two outro bars.
        if (bar.part != Part::A)
            for (int e = 0; e < 8; ++e)
                hit(Drums::Shaker(0.3f + (e % 2) * 0.2f, random), e * 0.5, 0.16f, -0.3f);
        break;
    }
}

// Notes that start at or after untilBeat are dropped; one that starts before it keeps its full
// length and may ring past it.
void PlayLine(Stereo& stem, Voice voice, const std::vector<Note>& notes, const Timeline& time, double start,
              double untilBeat, float gain, float pan, Random& random) {
    for (const Note& note : notes) {
        if (note.beat >= untilBeat)
            continue;
        // Taking the difference of two warped times makes the length follow the swing: at swing
        // 0.24, an eighth on the beat lasts 0.62 beats and the one after it 0.38. Using times
        // without the start works because parts begin on whole beats.
        const double hold = time.Seconds(note.beat + note.length) - time.Seconds(note.beat);
        const auto sound = RenderNote(voice, MidiToHz(note.pitch), hold, note.velocity, random);
        stem.AddMono(sound, time.Frame(start + note.beat) + size_t(random.Range(0, 0.008) * RATE), gain, pan);
    }
}

void AddVinyl(Stereo& mix, Random& random) {
    OnePole hiss;
    hiss.SetLowpass(5000.0);
    Biquad crackle;
    crackle.Set(Biquad::Kind::Bandpass, 2500.0, 0.9);
    for (size_t i = 0; i < mix.Frames(); ++i) {
        const float h = hiss.Lowpass(random.Noise()) * 0.0025f;
        // A chance of 7 / RATE per frame averages seven impulses a second, and the bandpass makes
        // each one ring briefly as a click.
        const float c = crackle.Process(random.Chance(7.0 / RATE) ? random.Noise() * 0.5f : 0.0f);
        mix.left[i] += h + c;
        mix.right[i] += h * 0.8f + c * 0.7f;
    }
}

} // namespace

Stereo RenderSong(const SongSpec& spec) {
    Random random(spec.seed);
    const Timeline time(spec);
    const auto bars = Form(spec);
    const double tail = 4.0;
    // 32 bars are 128 beats. At 78 bpm that is 98.5 s, plus 4 s of tail for held notes and reverb.
    const size_t frames = size_t((time.Seconds(double(bars.size()) * 4.0) + tail) * RATE);
    Stems stems{Stereo(frames), Stereo(frames), Stereo(frames),
                Stereo(frames), Stereo(frames), Stereo(frames)};

    std::vector<Chord> verse8, bridge8;
    // Both lists need four chords here, while Form wraps at the list's real size. Exactly four
    // keeps the melodies on the same chords as the accompaniment.
    for (int i = 0; i < 8; ++i)
        verse8.push_back(spec.verse[size_t(i) % 4]), bridge8.push_back(spec.bridge[size_t(i) % 4]);
    const Scale scale{spec.tonic % 12, spec.scale};
    const bool sparse = spec.beat == Beat::Sparse;
    // The melodies are drawn before any bar is played, so new draws in the playing code leave the
    // tunes as they are.
    const auto tune = WriteMelody(verse8, scale, spec.leadLow, spec.leadHigh, sparse, random);
    const auto bridgeTune = WriteMelody(bridge8, scale, spec.leadLow + 2, spec.leadHigh + 3, sparse, random);
    const auto counterB = WriteCounterLine(bridge8, scale, spec.leadLow + 7, spec.leadHigh + 7, random);
    const auto counterA = WriteCounterLine(verse8, scale, spec.leadLow + 7, spec.leadHigh + 7, random);

    std::vector<int> voicing;
    for (size_t b = 0; b < bars.size(); ++b) {
        const Bar& bar = bars[b];
        const double start = double(b) * 4.0;
        Comp(stems, spec, time, bar, start, voicing, random);
        const auto padVoicing = VoiceChord(*bar.chord, spec.tonic, 57, false);
        const bool lastBar = b + 1 == bars.size();
        // Holding for 4.2 beats overlaps the next bar slightly, so the pad has no gap at the bar
        // line.
        for (int p : padVoicing)
            stems.pad.AddMono(
                Instruments::Pad(MidiToHz(p), time.beatSeconds * (lastBar ? 7.0 : 4.2), 0.5f, 0.35),
                time.Frame(start), 0.5f, 0.0f);
        PlayBass(stems, spec, time, bar, lastBar ? nullptr : &bars[b + 1], start, random);
        PlayDrums(stems, spec, time, bar, start, random);
        if (bar.index != 0)
            continue;
        // melodies are written per part and placed at the part's first bar
        switch (bar.part) {
        case Part::A:
            PlayLine(stems.lead, spec.lead, tune, time, start, 32, 1.0f, 0.1f, random);
            break;
        case Part::B:
            PlayLine(stems.lead, spec.lead, bridgeTune, time, start, 32, 1.0f, 0.1f, random);
            PlayLine(stems.counter, spec.counter, counterB, time, start, 32, 1.0f, -0.45f, random);
            break;
        case Part::A2:
            PlayLine(stems.lead, spec.lead, tune, time, start, 32, 1.0f, 0.1f, random);
            PlayLine(stems.counter, spec.counter, counterA, time, start, 32, 1.0f, 0.45f, random);
            break;
        case Part::Outro:
            // Only the first two bars of the tune return, leaving the last two to the chords and
            // bass.
            PlayLine(stems.lead, spec.lead, tune, time, start, 8, 0.85f, 0.1f, random);
            break;
        case Part::Intro:
            break;
        }
    }

    Stereo mix(frames), send(frames);
    // The send is taken after the level, so changing a stem's level keeps its balance of dry and
    // reverb: chords send 0.34 * 0.5 = 0.17.
    auto blend = [&](const Stereo& stem, float level, float reverb) {
        mix.Add(stem, 0, level);
        send.Add(stem, 0, level * reverb);
    };
    blend(stems.chords, 0.34f, 0.5f);
    blend(stems.pad, float(spec.padLevel), 0.9f);
    blend(stems.bass, 0.5f, 0.05f);
    blend(stems.lead, 0.40f, 0.6f);
    blend(stems.counter, 0.2f, 0.9f);
    blend(stems.drums, 0.5f, 0.15f);
    Reverb room(spec.reverbSize, 0.5);
    const Stereo wet = room.Process(send, 0.0);
    mix.Add(wet, 0, float(spec.reverbWet));
    if (spec.vinyl)
        AddVinyl(mix, random);
    // warm top end and no rumble
    Biquad lowL, lowR, highL, highR;
    // Each channel needs its own filters, because a Biquad carries state from sample to sample.
    lowL.Set(Biquad::Kind::Lowpass, 9500.0, 0.7), lowR.Set(Biquad::Kind::Lowpass, 9500.0, 0.7);
    highL.Set(Biquad::Kind::Highpass, 32.0, 0.7), highR.Set(Biquad::Kind::Highpass, 32.0, 0.7);
    for (size_t i = 0; i < frames; ++i) {
        mix.left[i] = highL.Process(lowL.Process(mix.left[i]));
        mix.right[i] = highR.Process(lowR.Process(mix.right[i]));
    }
    // Three bars before the end of the form, which is the outro's second bar. The fade covers
    // those bars and the tail: at 78 bpm, 9.2 + 4 = 13.2 s.
    const double outroStart = time.Seconds((double(bars.size()) - 3.0) * 4.0);
    Master::Fade(mix, 0.02, mix.Duration() - outroStart);
    // Comes last so that the loudness is set on the filtered and faded mix.
    Master::Normalise(mix, SONG_LUFS, CEILING_DB);
    return mix;
}
