/*
 * Synthesises six background loops from filtered noise and short decaying sounds. Each generator
 * takes a buffer from Source that is longer than the loop, fills it sample by sample, mixes in any
 * separate events, and hands it to Finish, which spends the surplus on a crossfade and sets the
 * loudness. One Random per call feeds noise, drifts and events alike, so adding, removing or
 * reordering a draw changes everything drawn after it.
 */
#include "Ambience.h"

#include "Filters.h"
#include "Loop.h"
#include "Master.h"
#include "Random.h"
#include "Reverb.h"

#include <cmath>

namespace Ambience {
namespace {

constexpr double AMBIENCE_LUFS = -33.0;
// Source adds this to the buffer and Finish uses it up in the crossfade, so both must read the
// same value.
constexpr double FADE_SECONDS = 2.0;

/// Pink noise by Paul Kellet's economy filter.
class Pink {
public:
    float Next(Random& random) {
        const float w = random.Noise();
        b0 = 0.99765f * b0 + w * 0.0990460f;
        b1 = 0.96300f * b1 + w * 0.2965164f;
        b2 = 0.57000f * b2 + w * 1.0526913f;
        return (b0 + b1 + b2 + w * 0.1848f) * 0.25f;
    }

private:
    float b0 = 0, b1 = 0, b2 = 0;
};

/// Slowly wandering value in 0..1 (smoothed random steps).
class Drift {
public:
    Drift(double hz, Random& random)
        : random(random) {
        smooth.SetLowpass(hz);
        value = float(random.Uniform());
    }
    // Picks a new target four times a second on average, whatever hz is; hz only sets how slowly
    // the output follows. Each call draws from the caller's Random, which must outlive the Drift.
    float Next() {
        if (random.Chance(4.0 / RATE))
            value = float(random.Uniform());
        return smooth.Lowpass(value);
    }

private:
    Random& random;
    OnePole smooth;
    float value;
};

// equalPower suits noise, whose two overlapping stretches are unrelated: at gains of 0.5 each they
// would sum to half the power, a 3 dB dip in mid-fade. Clock passes false because its ticks
// coincide in the overlap and add up in amplitude.
Stereo Finish(const Stereo& source, double seconds, bool equalPower) {
    Stereo loop = CrossfadeLoop(source, size_t(seconds * RATE), size_t(FADE_SECONDS * RATE), equalPower);
    Master::Normalise(loop, AMBIENCE_LUFS, -6.0);
    return loop;
}

Stereo Source(double seconds) {
    return Stereo::Seconds(seconds + FADE_SECONDS + 0.5);
}

// Mixes one sine blip into out. The decay's time constant is a quarter of the length, so the blip
// is down to e^-4, about 2 %, where its buffer ends.
void Drop(Stereo& out, size_t at, double hz, double length, float gain, float pan) {
    std::vector<float> drop(size_t(length * RATE));
    double phase = 0;
    for (size_t i = 0; i < drop.size(); ++i) {
        const double t = double(i) / RATE;
        // Phase is accumulated because the frequency moves: sin(TAU * f * t) with this f would
        // sweep up to 2.6 times hz instead of 1.8.
        phase += TAU * hz * (1.0 + 0.8 * t / length) / RATE; // a bubble's pitch rises as it closes
        drop[i] = float(std::sin(phase) * std::exp(-t / (length * 0.25)));
    }
    out.AddMono(drop, at, gain, pan);
}

} // namespace

Stereo Rain(uint64_t seed, double seconds) {
    Random random(seed);
    Stereo out = Source(seconds);
    Pink pl, pr;
    Biquad hl, hr, ll, lr;
    hl.Set(Biquad::Kind::Highpass, 250, 0.7), hr.Set(Biquad::Kind::Highpass, 250, 0.7);
    ll.Set(Biquad::Kind::Lowpass, 7000, 0.7), lr.Set(Biquad::Kind::Lowpass, 7000, 0.7);
    Drift swell(0.15, random);
    for (size_t i = 0; i < out.Frames(); ++i) {
        const float level = 0.7f + 0.3f * swell.Next();
        out.left[i] = ll.Process(hl.Process(pl.Next(random))) * level;
        out.right[i] = lr.Process(hr.Process(pr.Next(random))) * level;
    }
    // Drops need a second pass: the loop above assigns every frame, and a drop reaches beyond i,
    // so in a single loop its tail would be overwritten.
    for (size_t i = 0; i < out.Frames(); ++i) {
        if (random.Chance(35.0 / RATE))
            Drop(out, i, random.Range(1800, 5200), random.Range(0.004, 0.012),
                 float(random.Range(0.02, 0.08)), float(random.Range(-0.9, 0.9)));
        if (random.Chance(6.0 / RATE))
            Drop(out, i, random.Range(500, 1100), random.Range(0.015, 0.03), float(random.Range(0.03, 0.07)),
                 float(random.Range(-0.7, 0.7)));
    }
    return Finish(out, seconds, true);
}

Stereo Waves(uint64_t seed, double seconds) {
    Random random(seed);
    Stereo out = Source(seconds);
    Pink pl, pr;
    Biquad fl, fr;
    OnePole deepL, deepR;
    deepL.SetLowpass(250), deepR.SetLowpass(250);
    // a wave every 6.5 to 9 seconds: a slow rise, a break, and a long hiss back
    std::vector<double> crests;
    // Crests continue past the end because a wave starts to rise 3.5 s before its crest and must
    // be heard even if it breaks later.
    for (double t = random.Range(1.0, 3.0); t < out.Duration() + 8; t += random.Range(6.5, 9.0))
        crests.push_back(t);
    for (size_t i = 0; i < out.Frames(); ++i) {
        const double t = double(i) / RATE;
        double swell = 0.12;
        for (double c : crests) {
            const double d = t - c;
            // The rise reaches 0.7 exactly where the decay starts from 0.7, so the level doesn't
            // jump at the crest. With the 0.12 floor, swell peaks at about 0.82.
            if (d > -3.5 && d < 0)
                swell += std::pow((d + 3.5) / 3.5, 2.0) * 0.7;
            else if (d >= 0 && d < 6)
                swell += 0.7 * std::exp(-d / 1.6);
        }
        // Coefficients are refreshed only every 32 samples to save work; i = 0 is one of them, so
        // the filters are set before their first sample. The left cutoff runs from 612 Hz between
        // waves to about 2430 Hz at a crest.
        if (i % 32 == 0) {
            const double cutoff = 300.0 + 2600.0 * std::min(1.0, swell);
            fl.Set(Biquad::Kind::Lowpass, cutoff, 0.6), fr.Set(Biquad::Kind::Lowpass, cutoff * 1.05, 0.6);
        }
        const float nl = pl.Next(random), nr = pr.Next(random);
        out.left[i] = float((fl.Process(nl) + deepL.Lowpass(nl) * 0.8) * swell);
        out.right[i] = float((fr.Process(nr) + deepR.Lowpass(nr) * 0.8) * swell);
    }
    return Finish(out, seconds, true);
}

Stereo Breeze(uint64_t seed, double seconds) {
    Random random(seed);
    Stereo out = Source(seconds);
    Pink pl, pr;
    Biquad bl, br, leaves;
    Drift pitch(0.2, random), gust(0.12, random);
    for (size_t i = 0; i < out.Frames(); ++i) {
        const float g = gust.Next(), p = pitch.Next();
        if (i % 32 == 0) {
            bl.Set(Biquad::Kind::Bandpass, 280 + 700 * p, 0.9);
            br.Set(Biquad::Kind::Bandpass, 320 + 650 * p, 0.9);
            leaves.Set(Biquad::Kind::Highpass, 3500, 0.7);
        }
        // Squaring favours the strong gusts: g = 0.5 gives about 0.44 and g = 1 gives 1, while the
        // 0.25 floor keeps the air from falling silent.
        const float level = 0.25f + 0.75f * g * g;
        const float rustle = random.Chance(40.0 * g / RATE) ? random.Noise() : 0.0f;
        const float leaf = leaves.Process(rustle) * 0.5f;
        out.left[i] = bl.Process(pl.Next(random)) * level * 2.0f + leaf;
        out.right[i] = br.Process(pr.Next(random)) * level * 2.0f + leaf * 0.7f;
    }
    return Finish(out, seconds, true);
}

Stereo Keyboard(uint64_t seed, double seconds) {
    Random random(seed);
    Stereo out = Source(seconds);
    // Renders one key press with fresh filters, so nothing rings over from the key before. The
    // space bar is lower, louder and decays half as fast in its body; the release reuses the same
    // press at 35 %.
    auto key = [&](size_t at, bool space, float pan) {
        std::vector<float> press(size_t(0.05 * RATE));
        Biquad click, body;
        click.Set(Biquad::Kind::Bandpass, space ? 1800 : random.Range(2600, 4200), 1.5);
        body.Set(Biquad::Kind::Lowpass, space ? 260 : 420, 0.8);
        for (size_t i = 0; i < press.size(); ++i) {
            const double t = double(i) / RATE;
            const float n = random.Noise();
            press[i] = float(click.Process(n) * std::exp(-t / 0.004) * 1.2 +
                             body.Process(n) * std::exp(-t / (space ? 0.03 : 0.015)) * 1.6);
        }
        const float gain = float(random.Range(0.5, 0.9) * (space ? 1.2 : 1.0));
        out.AddMono(press, at, gain, pan);
        out.AddMono(press, at + size_t(random.Range(0.06, 0.1) * RATE), gain * 0.35f,
                    pan); // the key coming back up
    };
    double t = 0.3;
    while (t < out.Duration() - 0.3) {
        const int words = random.Int(3, 9);
        for (int w = 0; w < words && t < out.Duration() - 0.3; ++w) {
            const int letters = random.Int(2, 7);
            for (int l = 0; l < letters; ++l) {
                key(size_t(t * RATE), false, float(random.Range(-0.35, 0.35)));
                t += random.Range(0.08, 0.19);
            }
            key(size_t(t * RATE), true, 0.0f);
            t += random.Range(0.15, 0.32);
        }
        t += random.Range(0.8, 2.6); // a pause to think
    }
    Pink room;
    OnePole low;
    low.SetLowpass(600);
    // The same faint noise goes to both channels, so it sits in the centre and keeps the pauses
    // between words from being empty.
    for (size_t i = 0; i < out.Frames(); ++i) {
        const float r = low.Lowpass(room.Next(random)) * 0.01f;
        out.left[i] += r, out.right[i] += r;
    }
    return Finish(out, seconds, true);
}

Stereo AirConditioner(uint64_t seed, double seconds) {
    Random random(seed);
    Stereo out = Source(seconds);
    Pink pl, pr;
    OnePole brownL, brownR;
    brownL.SetLowpass(120), brownR.SetLowpass(130);
    Biquad airL, airR;
    airL.Set(Biquad::Kind::Lowpass, 1800, 0.7), airR.Set(Biquad::Kind::Lowpass, 1700, 0.7);
    double hum = 0;
    for (size_t i = 0; i < out.Frames(); ++i) {
        const double t = double(i) / RATE;
        hum += TAU * 100.0 / RATE;
        const double fan = 1.0 + 0.04 * std::sin(TAU * 0.37 * t);
        const float wl = random.Noise(), wr = random.Noise();
        // The hum and its octave are added outside the fan factor, so the 4 % wobble moves only
        // the noise.
        const double tone = 0.006 * std::sin(hum) + 0.003 * std::sin(2 * hum);
        out.left[i] = float((brownL.Lowpass(wl) * 2.5 + airL.Process(pl.Next(random)) * 0.35) * fan + tone);
        out.right[i] = float((brownR.Lowpass(wr) * 2.5 + airR.Process(pr.Next(random)) * 0.35) * fan + tone);
    }
    return Finish(out, seconds, true);
}

Stereo Clock(uint64_t seed, double seconds) {
    Random random(seed);
    Stereo dry = Source(seconds);
    // One tick for each whole second of the source, the surplus included, so that the crossfade
    // has ticks to blend. A 60 s loop gets ticks 0 to 61, and tick 60 is even like tick 0; an even
    // length keeps tick and tock alternating over the seam.
    for (int tick = 0; tick < int(dry.Duration()); ++tick) {
        const bool tock = tick % 2 == 1;
        std::vector<float> sound(size_t(0.06 * RATE));
        Biquad a, b, knock;
        a.Set(Biquad::Kind::Bandpass, tock ? 1900 : 2300, 12);
        b.Set(Biquad::Kind::Bandpass, tock ? 3200 : 3800, 10);
        knock.Set(Biquad::Kind::Bandpass, tock ? 520 : 600, 4);
        for (size_t i = 0; i < sound.size(); ++i) {
            // Six samples of noise strike the three resonant filters; the rest of the sound is
            // their own ringing, which is why they keep running on zeros.
            const float impulse = i < 6 ? random.Noise() : 0.0f;
            sound[i] = a.Process(impulse) * 5.0f + b.Process(impulse) * 3.0f + knock.Process(impulse) * 4.0f;
        }
        dry.AddMono(sound, size_t(tick * RATE), float(0.8 + random.Range(-0.03, 0.03)), 0.1f);
    }
    Reverb room(0.25, 0.6);
    Stereo out = dry;
    out.Add(room.Process(dry, 0.0), 0, 0.12f);
    Pink tone;
    OnePole low;
    low.SetLowpass(400);
    for (size_t i = 0; i < out.Frames(); ++i) {
        const float r = low.Lowpass(tone.Next(random)) * 0.006f;
        out.left[i] += r, out.right[i] += r;
    }
    // seconds is whole, so the tick after the loop's end is the one at its start
    return Finish(out, seconds, false);
}

} // namespace Ambience
