/*
 * Renders the short effects, each by its own function that takes no arguments and returns a
 * finished stereo buffer. A function allocates the full length first, places mono layers in it
 * with Note, and passes it through Finish for reverb, fades and level. Layers come from the shared
 * Instruments or from the local Glide, Swish and Call. Functions that need noise seed their own
 * Random with a constant, so an effect does not depend on which others were rendered before it.
 * Within one function the order of draws matters: a new draw shifts all that follow.
 */
#include "Effects.h"

#include "Filters.h"
#include "Instruments.h"
#include "Master.h"
#include "Random.h"
#include "Reverb.h"

#include <cmath>

namespace Effects {
namespace {

// Finish passes both values to Master::Normalise for every effect, so a change here moves the
// whole set.
constexpr double EFFECT_LUFS = -21.0;
constexpr double EFFECT_CEILING = -3.0;

// The reverb is mixed into the existing buffer and never lengthens it, so callers must allocate
// room for the tail. Normalise comes last so that it works on the sound with its reverb and fades
// included.
Stereo Finish(Stereo dry, double reverb) {
    if (reverb > 0) {
        Reverb room(0.45, 0.5);
        dry.Add(room.Process(dry, 0.0), 0, float(reverb));
    }
    Master::Fade(dry, 0.001, 0.03);
    Master::Normalise(dry, EFFECT_LUFS, EFFECT_CEILING);
    return dry;
}

// Start times are in seconds and must not be negative, as they become an unsigned sample index.
// AddMono drops whatever runs past the end of out.
void Note(Stereo& out, std::vector<float> sound, double at, float gain, float pan) {
    out.AddMono(sound, size_t(at * RATE), gain, pan);
}

/// A sine whose pitch glides exponentially from `from` to `to` Hz, with a quick decay.
std::vector<float> Glide(double from, double to, double seconds, double decay) {
    std::vector<float> out(size_t(seconds * RATE));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE, u = t / seconds;
        // The doubled u makes the pitch arrive halfway and then hold. Gliding 480 to 1000 Hz in
        // 0.22 s passes about 693 Hz at 0.055 s and reaches 1000 Hz at 0.11 s.
        phase += TAU * from * std::pow(to / from, std::min(1.0, u * 2.0)) / RATE;
        // The 3 ms ramp softens the onset.
        const double attack = std::min(1.0, t / 0.003);
        out[i] = float((std::sin(phase) + 0.15 * std::sin(2 * phase)) * attack * std::exp(-t / decay));
    }
    return out;
}

/// Band of noise whose centre moves from `from` to `to` Hz under a rise-and-fall.
std::vector<float> Swish(Random& random, double from, double to, double seconds, double q) {
    std::vector<float> out(size_t(seconds * RATE));
    Biquad band;
    for (size_t i = 0; i < out.size(); ++i) {
        const double u = double(i) / double(out.size());
        // Retuning every 32 samples, about 0.7 ms, saves computing the coefficients for each one.
        // Index 0 also qualifies, so the filter is tuned before its first use.
        if (i % 32 == 0)
            band.Set(Biquad::Kind::Bandpass, from * std::pow(to / from, u), q);
        // The squared sine starts and ends at zero with no slope, so the noise has no audible
        // edge.
        out[i] = band.Process(random.Noise()) * float(std::sin(PI * u) * std::sin(PI * u));
    }
    return out;
}

/// A seal's call: a voiced source through two formants; pitch and vowel follow the contours.
std::vector<float> Call(double seconds, double (*pitch)(double), double (*vowel)(double), Random& random) {
    std::vector<float> out(size_t(seconds * RATE));
    Biquad f1, f2, f3;
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double u = double(i) / double(out.size());
        // u * seconds is the elapsed time, so the 1 % wobble runs at 24 Hz whatever the length of
        // the call.
        const double f0 = pitch(u) * (1.0 + 0.01 * std::sin(TAU * 24.0 * u * seconds));
        phase += TAU * f0 / RATE;
        double source = 0;
        // Harmonics at 1/k, as in a sawtooth, stop below 5 kHz: at 420 Hz that is k = 1 to 11. The
        // pitch contour must stay above zero, or this loop would not end.
        for (int k = 1; k * f0 < 5000.0; ++k)
            source += std::sin(k * phase) / k;
        source += random.Noise() * 0.08;
        if (i % 32 == 0) {
            // Moving v from 0 to 1 lowers the first formant from 750 to 450 Hz and the second from
            // 1250 to 850 Hz; the third stays put.
            const double v = vowel(u); // 0 "a" .. 1 "o"
            f1.Set(Biquad::Kind::Bandpass, 750 - 300 * v, 4.0);
            f2.Set(Biquad::Kind::Bandpass, 1250 - 400 * v, 5.0);
            f3.Set(Biquad::Kind::Bandpass, 2600, 6.0);
        }
        // The power of 0.6 pulls the peak forward to about u = 0.31, leaving a longer fall than
        // rise. The second factor limits the onset to a 20 ms ramp.
        const double envelope = std::sin(PI * std::pow(u, 0.6)) * std::min(1.0, u * seconds / 0.02);
        out[i] = float((f1.Process(float(source)) * 1.0 + f2.Process(float(source)) * 0.6 +
                        f3.Process(float(source)) * 0.15) *
                       envelope);
    }
    return out;
}

// Two notes a fifth apart, the second entering at 0.09 s while the first is still held.
Stereo Baocun() {
    Stereo out = Stereo::Seconds(0.8);
    Note(out, Instruments::MusicBox(MidiToHz(88), 0.1, 0.7f), 0.0, 0.6f, -0.1f);
    Note(out, Instruments::MusicBox(MidiToHz(95), 0.3, 0.8f), 0.09, 0.6f, 0.1f);
    return Finish(out, 0.3);
}

Stereo Huanjingyin() {
    Random random(0xA1);
    Stereo out = Stereo::Seconds(1.3);
    // Both swishes draw from the same generator one after the other, so their noise differs. With
    // opposite pans and a 20 ms offset they spread across the stereo field instead of merging in
    // the middle.
    Note(out, Swish(random, 300, 1400, 1.1, 0.8), 0.0, 1.0f, -0.3f);
    Note(out, Swish(random, 320, 1500, 1.1, 0.8), 0.02, 1.0f, 0.3f);
    Note(out, Instruments::Vibes(MidiToHz(72), 0.5, 0.4f), 0.25, 0.35f, 0.0f);
    return Finish(out, 0.4);
}

Stereo Huanjingyue() {
    Stereo out = Stereo::Seconds(1.4);
    // A rising major seventh chord, spread from pan -0.3 to 0.3.
    const int notes[4] = {72, 76, 79, 83};
    for (int i = 0; i < 4; ++i)
        Note(out, Instruments::Vibes(MidiToHz(notes[i]), 0.6, 0.6f), 0.11 * i, 0.5f, float(-0.3 + 0.2 * i));
    return Finish(out, 0.45);
}

Stereo Tanwuandanchu1() {
    Stereo out = Stereo::Seconds(0.24);
    // Rising here and falling in Tanwuandanchu2, which makes the two a pair.
    Note(out, Glide(480, 1000, 0.22, 0.06), 0.0, 1.0f, 0.0f);
    return Finish(out, 0.1);
}

Stereo Tanwuandanchu2() {
    Stereo out = Stereo::Seconds(0.3);
    Note(out, Glide(900, 430, 0.28, 0.08), 0.0, 1.0f, 0.0f);
    return Finish(out, 0.1);
}

Stereo Chexiao() {
    Random random(0xC4);
    Stereo out = Stereo::Seconds(0.45);
    // Each of the two notes, a fourth apart going down, layers a plucked string over the bass tone
    // at the same start time.
    Note(out, Instruments::UprightBass(MidiToHz(69), 0.06, 0.8f), 0.0, 0.6f, 0.0f);
    Note(out, Instruments::UprightBass(MidiToHz(64), 0.12, 0.7f), 0.11, 0.6f, 0.0f);
    Note(out, Instruments::Nylon(MidiToHz(69), 0.05, 0.5f, random), 0.0, 0.3f, 0.0f);
    Note(out, Instruments::Nylon(MidiToHz(64), 0.1, 0.5f, random), 0.11, 0.3f, 0.0f);
    return Finish(out, 0.1);
}

Stereo Fanjihui() {
    Random random(0xF1);
    Stereo out = Stereo::Seconds(0.55);
    auto page = Swish(random, 1800, 6000, 0.35, 0.9);
    // Flutters the gain between 0.2 and 1.0 at 28 Hz, which gives nearly ten flaps in 0.35 s.
    for (size_t i = 0; i < page.size(); ++i)
        page[i] *= float(0.6 + 0.4 * std::sin(TAU * 28.0 * double(i) / RATE));
    Note(out, page, 0.0, 1.0f, 0.2f);
    // The low thud starts 30 ms before the page swish ends, so no gap opens between them.
    Note(out, Swish(random, 300, 200, 0.12, 1.0), 0.32, 0.8f, 0.0f);
    return Finish(out, 0.15);
}

Stereo Xuanzhong() {
    Random random(0x5E);
    Stereo out = Stereo::Seconds(0.1);
    std::vector<float> click(size_t(0.08 * RATE));
    OnePole soft;
    soft.SetLowpass(3000);
    for (size_t i = 0; i < click.size(); ++i) {
        const double t = double(i) / RATE;
        // A 1550 Hz tone carries the click, while the noise is gone within a few milliseconds and
        // only marks the onset.
        click[i] = float(std::sin(TAU * 1550.0 * t) * std::exp(-t / 0.012) +
                         soft.Lowpass(random.Noise()) * std::exp(-t / 0.002) * 0.5);
    }
    Note(out, click, 0.0, 1.0f, 0.0f);
    return Finish(out, 0.0);
}

Stereo Seal1() {
    Random random(0x51);
    Stereo out = Stereo::Seconds(0.4);
    Note(out,
         Call(
             0.32, [](double u) { return 420.0 + 160.0 * std::sin(PI * u); }, [](double u) { return u; },
             random),
         0.0, 1.0f, 0.0f);
    return Finish(out, 0.15);
}

Stereo Seal2() {
    Random random(0x52);
    Stereo out = Stereo::Seconds(0.62);
    // Must stay without captures, because Call takes plain function pointers. The pitch goes from
    // 520 Hz through 630 Hz midway to 460 Hz.
    auto bark = [](double u) { return 520.0 + 140.0 * std::sin(PI * u) - 60.0 * u; };
    Note(out,
         Call(
             0.2, bark, [](double u) { return 0.2 * u; }, random),
         0.0, 1.0f, -0.1f);
    Note(out,
         Call(
             0.24, bark, [](double u) { return 0.3 * u; }, random),
         0.28, 1.0f, 0.1f);
    return Finish(out, 0.15);
}

Stereo Seal3() {
    Random random(0x53);
    Stereo out = Stereo::Seconds(1.0);
    Note(out,
         Call(
             0.9, [](double u) { return 430.0 + 300.0 * std::sin(PI * std::min(1.0, u * 1.4)); },
             [](double u) { return std::min(1.0, u * 1.5); }, random),
         0.0, 1.0f, 0.0f);
    return Finish(out, 0.2);
}

Stereo PomodoroComplete() {
    Stereo out = Stereo::Seconds(2.7);
    const int notes[4] = {84, 88, 91, 96};
    // The last note is louder and held longer, and the electric piano enters with it at 0.54 s.
    // Its ring runs past the buffer, so the closing fade in Finish shapes the end.
    for (int i = 0; i < 4; ++i)
        Note(out, Instruments::Vibes(MidiToHz(notes[i]), i == 3 ? 1.4 : 0.9, i == 3 ? 0.7f : 0.6f), 0.18 * i,
             0.5f, float(-0.25 + 0.17 * i));
    Note(out, Instruments::ElectricPiano(MidiToHz(72), 1.2, 0.4f), 0.54, 0.35f, 0.0f);
    return Finish(out, 0.4);
}

Stereo BubblePop() {
    Random random(0xB0);
    Stereo out = Stereo::Seconds(0.16);
    Note(out, Glide(320, 1200, 0.06, 0.025), 0.0, 1.0f, 0.0f);
    // A 10 ms puff of noise at low gain under the onset of the glide.
    std::vector<float> air(size_t(0.01 * RATE));
    for (size_t i = 0; i < air.size(); ++i)
        air[i] = random.Noise() * float(std::exp(-double(i) / (0.002 * RATE)));
    Note(out, air, 0.0, 0.15f, 0.0f);
    return Finish(out, 0.1);
}

Stereo Snowman() {
    Random random(0x5A);
    Stereo out = Stereo::Seconds(1.3);
    const int notes[5] = {100, 96, 93, 91, 88};
    for (int i = 0; i < 5; ++i)
        Note(out, Instruments::MusicBox(MidiToHz(notes[i]), 0.15, 0.6f), 0.08 * i, 0.5f,
             float(0.4 - 0.2 * i));
    // Each jingle gets a new filter with its own random centre, so no two ring alike. Starts are
    // 70 ms apart plus up to 20 ms of jitter, and gains fall from 0.9 to 0.27.
    for (int i = 0; i < 10; ++i) {
        std::vector<float> jingle(size_t(0.05 * RATE));
        Biquad high;
        high.Set(Biquad::Kind::Bandpass, random.Range(6000, 9000), 6);
        for (size_t k = 0; k < jingle.size(); ++k)
            jingle[k] = high.Process(random.Noise()) * float(std::exp(-double(k) / (0.012 * RATE)));
        Note(out, jingle, 0.05 + 0.07 * i + random.Range(0, 0.02), float(0.9 - 0.07 * i),
             float(random.Range(-0.5, 0.5)));
    }
    return Finish(out, 0.35);
}

Stereo Firecracker() {
    Random random(0xFC);
    Stereo out = Stereo::Seconds(1.35);
    Note(out, Instruments::UprightBass(60.0, 0.05, 0.6f), 0.0, 0.5f, 0.0f);
    double t = 0.02;
    // The last pop starts before 1.15 s and lasts 20 ms, which leaves the rest of the 1.35 s
    // buffer to the reverb.
    for (int i = 0; i < 22 && t < 1.15; ++i) {
        std::vector<float> pop(size_t(0.02 * RATE));
        Biquad band;
        band.Set(Biquad::Kind::Bandpass, random.Range(900, 3200), 1.2);
        const double decay = random.Range(0.002, 0.006);
        for (size_t k = 0; k < pop.size(); ++k)
            pop[k] = band.Process(random.Noise()) * float(std::exp(-double(k) / (decay * RATE)));
        Note(out, pop, t, float(random.Range(0.5, 1.0) * (1.0 - t * 0.6)), float(random.Range(-0.7, 0.7)));
        // Gaps stretch as time passes: at t = 1 they are twice as long as at the start, so the
        // string of pops thins out.
        t += random.Range(0.015, 0.09) * (1.0 + t);
    }
    return Finish(out, 0.2);
}

Stereo Chocolate() {
    Random random(0xC0);
    Stereo out = Stereo::Seconds(0.95);
    // The nine crinkles are over by about 0.23 s, ahead of the first chime at 0.3 s.
    for (int i = 0; i < 9; ++i) {
        std::vector<float> crinkle(size_t(0.015 * RATE));
        Biquad band;
        band.Set(Biquad::Kind::Bandpass, random.Range(4000, 8000), 2.0);
        for (size_t k = 0; k < crinkle.size(); ++k)
            crinkle[k] = band.Process(random.Noise()) * float(std::exp(-double(k) / (0.003 * RATE)));
        Note(out, crinkle, 0.025 * i + random.Range(0, 0.01), 0.35f, float(random.Range(-0.4, 0.4)));
    }
    Note(out, Instruments::Vibes(MidiToHz(79), 0.15, 0.6f), 0.3, 0.5f, -0.1f);
    Note(out, Instruments::Vibes(MidiToHz(84), 0.35, 0.7f), 0.42, 0.5f, 0.1f);
    return Finish(out, 0.3);
}

Stereo PomodoroPanelOpen() {
    Random random(0x90);
    Stereo out = Stereo::Seconds(0.7);
    Note(out, Swish(random, 400, 2500, 0.3, 1.0), 0.0, 0.8f, 0.0f);
    Note(out, Instruments::Vibes(MidiToHz(81), 0.2, 0.5f), 0.2, 0.45f, 0.1f);
    return Finish(out, 0.3);
}

} // namespace

// Catalogue uses each name as the file name and compares it with "pomodoroComplete" to pick a
// duration limit, so renaming an entry can change both.
const std::vector<Effect>& All() {
    static const std::vector<Effect> effects = {
        {"baocun", Baocun},
        {"huanjingyin", Huanjingyin},
        {"huanjingyue", Huanjingyue},
        {"tanwuandanchu1", Tanwuandanchu1},
        {"tanwuandanchu2", Tanwuandanchu2},
        {"chexiao", Chexiao},
        {"fanjihui", Fanjihui},
        {"xuanzhong", Xuanzhong},
        {"seal1", Seal1},
        {"seal2", Seal2},
        {"seal3", Seal3},
        {"pomodoroComplete", PomodoroComplete},
        {"bubblePop", BubblePop},
        {"snowman", Snowman},
        {"firecracker", Firecracker},
        {"chocolate", Chocolate},
        {"pomodoroPanelOpen", PomodoroPanelOpen},
    };
    return effects;
}

} // namespace Effects
