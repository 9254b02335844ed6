/*
 * Renders one note per call into a mono buffer, long enough for the hold time plus the release.
 * Struck and plucked voices mostly go through Additive, which sums decaying sine partials and then
 * applies an Envelope. The electric piano uses phase modulation, the pad filtered saws, the nylon
 * string a tuned delay line, and the flute a few harmonics with breath noise. Where the envelope
 * has sustain 1, it stays flat after the attack and any decay comes from the partials or the
 * string itself.
 */
#include "Instruments.h"

#include "Audio.h"
#include "Envelope.h"
#include "Filters.h"
#include "Oscillator.h"

#include <algorithm>
#include <cmath>

namespace Instruments {
namespace {

std::vector<float> Buffer(double seconds) {
    // The extra sample keeps the buffer from being empty.
    return std::vector<float>(size_t(seconds * RATE) + 1, 0.0f);
}

/// Sum of partials {ratio, amplitude, decay seconds} under an envelope.
struct Partial {
    // The ratio multiplies the note's frequency; decay is the time to fall to 1/e and must be
    // above zero.
    double ratio, amplitude, decay;
};

std::vector<float> Additive(double hz, double hold, float velocity, const Partial* partials, int count,
                            const Envelope& envelope, double tremoloHz = 0.0, double tremoloDepth = 0.0) {
    auto out = Buffer(envelope.Length(hold));
    for (int p = 0; p < count; ++p) {
        const double f = hz * partials[p].ratio;
        // Partials above 19845 Hz are left out, as they would come close to half the rate or fold
        // back: ratio 10 on a 2093 Hz note is skipped.
        if (f > RATE * 0.45)
            continue;
        Oscillator osc(f);
        // One multiplication per sample replaces an exp call; after `decay` seconds the product is
        // 1/e.
        const double k = std::exp(-1.0 / (partials[p].decay * RATE));
        double level = partials[p].amplitude * velocity;
        for (size_t i = 0; i < out.size(); ++i, level *= k)
            out[i] += float(osc.Next() * level);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        double gain = envelope.At(t, hold);
        if (tremoloDepth > 0)
            gain *= 1.0 - tremoloDepth * (0.5 + 0.5 * std::sin(TAU * tremoloHz * t));
        out[i] *= float(gain);
    }
    return out;
}

} // namespace

std::vector<float> ElectricPiano(double hz, double hold, float velocity) {
    // Higher notes die sooner: the decay is 1.7 s at 261.6 Hz and about 1.05 s two octaves up.
    const Envelope envelope{0.003, 1.7 * std::pow(261.6 / hz, 0.35), 0.0, 0.28};
    auto out = Buffer(envelope.Length(hold));
    double carrier = 0, modulator = 0, tine = 0;
    const double w = TAU * hz / RATE;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        // The modulation depth sets the brightness. At full velocity it falls from 1.98 towards
        // 0.18, so a hard note starts bright and mellows.
        const double index = (0.5 + 1.3 * velocity) * std::exp(-t / 0.4) + 0.18;
        const double value = std::sin(carrier + index * std::sin(modulator)) +
                             0.06 * velocity * std::exp(-t / 0.03) * std::sin(tine);
        out[i] = float(value * envelope.At(t, hold) * velocity);
        carrier += w, modulator += w, tine += w * 7.0;
    }
    return out;
}

std::vector<float> FeltPiano(double hz, double hold, float velocity, Random& random) {
    const double tau = std::clamp(2.8 * std::sqrt(220.0 / hz), 0.8, 5.0);
    // Holds two entries for each of the 8 harmonics; raising the loop limit needs a larger array.
    Partial partials[16];
    int count = 0;
    for (int n = 1; n <= 8; ++n) {
        // Stiff strings sound sharp in their upper partials: the eighth lies at 8.06 times the
        // fundamental, not 8.
        const double ratio = n * std::sqrt(1.0 + 0.00025 * n * n);
        // A harder stroke lets more treble through. At velocity 0.5 a partial at 2100 Hz is
        // halved.
        const double felt = 1.0 / (1.0 + std::pow(hz * n / (1200.0 + 1800.0 * velocity), 2.0));
        const double amplitude = felt / std::pow(n, 1.4) * 0.5;
        const double decay = tau / (1.0 + 0.55 * (n - 1));
        // 0.4 to 0.9 cents up for one entry and down for the other, so each pair beats slowly.
        const double detune = std::pow(2.0, random.Range(0.4, 0.9) / 1200.0);
        partials[count++] = {ratio * detune, amplitude, decay};
        partials[count++] = {ratio / detune, amplitude, decay * 0.9};
    }
    const Envelope envelope{0.002, 100.0, 1.0, 0.18};
    auto out = Additive(hz, hold, velocity, partials, count, envelope);
    OnePole thump;
    thump.SetLowpass(300.0);
    for (size_t i = 0; i < size_t(0.012 * RATE) && i < out.size(); ++i)
        out[i] += thump.Lowpass(random.Noise()) * velocity * 0.6f * float(1.0 - i / (0.012 * RATE));
    return out;
}

std::vector<float> Pad(double hz, double hold, float velocity, double brightness) {
    const Envelope envelope{0.7, 100.0, 1.0, 1.4};
    auto out = Buffer(envelope.Length(hold));
    Saw a(hz * 1.004, 0.1), b(hz / 1.004, 0.6), sub(hz * 0.5, 0.3);
    Biquad low;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        // The cutoff sways by 25 % every 6.7 s or so; updating it every 64 samples is enough for
        // so slow a movement.
        if (i % 64 == 0) {
            const double cutoff = hz * (1.5 + 3.0 * brightness) * (1.0 + 0.25 * std::sin(TAU * 0.15 * t));
            low.Set(Biquad::Kind::Lowpass, std::clamp(cutoff, 200.0, 4000.0), 0.6);
        }
        const double raw = 0.5 * a.Next() + 0.5 * b.Next() + 0.3 * sub.Next();
        out[i] = float(low.Process(float(raw)) * envelope.At(t, hold) * velocity * 0.5);
    }
    return out;
}

std::vector<float> Bass(double hz, double hold, float velocity) {
    static const Partial partials[] = {{1, 1.0, 3.0}, {2, 0.22, 0.8}, {3, 0.08, 0.4}};
    return Additive(hz, hold, velocity, partials, 3, Envelope{0.006, 0.45, 0.55, 0.09});
}

std::vector<float> UprightBass(double hz, double hold, float velocity) {
    static const Partial partials[] = {{1, 1.0, 1.4}, {2, 0.35, 0.5}, {3, 0.15, 0.25}, {4, 0.05, 0.12}};
    auto out = Additive(hz, hold, velocity, partials, 4, Envelope{0.004, 0.9, 0.2, 0.1});
    Oscillator knock(hz * 2.0);
    for (size_t i = 0; i < size_t(0.03 * RATE) && i < out.size(); ++i)
        out[i] += float(knock.Next() * velocity * 0.25 * std::exp(-double(i) / (0.006 * RATE)));
    return out;
}

std::vector<float> Vibes(double hz, double hold, float velocity) {
    static const Partial partials[] = {{1, 1.0, 2.4}, {4.0, 0.22, 0.35}, {10.0, 0.06, 0.08}};
    return Additive(hz, hold, velocity, partials, 3, Envelope{0.002, 100.0, 1.0, 0.5}, 5.2, 0.28);
}

std::vector<float> MusicBox(double hz, double hold, float velocity) {
    static const Partial partials[] = {{1, 1.0, 1.1}, {2.0, 0.18, 0.5}, {5.4, 0.22, 0.12}};
    return Additive(hz, hold, velocity, partials, 3, Envelope{0.001, 100.0, 1.0, 0.35});
}

std::vector<float> Nylon(double hz, double hold, float velocity, Random& random) {
    const Envelope envelope{0.001, 100.0, 1.0, 0.12};
    auto out = Buffer(std::min(envelope.Length(hold), hold + 2.5));
    // One trip round the delay line must last one period. The two-sample average below delays by
    // half a sample, hence the 0.5. At 196 Hz this gives 224.5: 224 samples in the line and 0.5
    // left to the allpass, whose coefficient is then 1/3. The note must be low enough to leave at
    // least one sample in the line.
    const double period = double(RATE) / hz - 0.5;
    const size_t length = size_t(period);
    const double fraction = period - double(length);
    const double allpass = (1.0 - fraction) / (1.0 + fraction);
    std::vector<float> line(length, 0.0f);
    OnePole soft;
    soft.SetLowpass(1500.0 + 3500.0 * velocity);
    for (auto& s : line)
        s = soft.Lowpass(random.Noise());
    // Applied once per period, so the fall to 1/e takes the clamped time, 1.6 s at 196 Hz, instead
    // of shortening in step with the period.
    const double loss = std::exp(-1.0 / (hz * std::clamp(1.6 * std::sqrt(196.0 / hz), 0.5, 3.0)));
    size_t index = 0;
    float previous = 0.0f, apIn = 0.0f, apOut = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float y = line[index];
        // Averaging neighbours dampens the treble on every trip, so the string grows duller as it
        // rings.
        const float averaged = float(0.5 * (y + previous) * loss);
        previous = y;
        const float tuned = float(allpass * averaged + apIn - allpass * apOut);
        apIn = averaged, apOut = tuned;
        line[index] = tuned;
        index = (index + 1) % length;
        out[i] = float(y * velocity * envelope.At(double(i) / RATE, hold));
    }
    return out;
}

std::vector<float> Flute(double hz, double hold, float velocity, Random& random) {
    const Envelope envelope{0.09, 100.0, 1.0, 0.18};
    auto out = Buffer(envelope.Length(hold));
    Biquad breath;
    breath.Set(Biquad::Kind::Bandpass, hz * 2.0, 1.5);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        // Vibrato waits 0.25 s and grows to its full 0.4 % by about 0.58 s, so short notes stay
        // straight.
        const double vibrato =
            1.0 + 0.004 * std::min(1.0, std::max(0.0, t - 0.25) * 3.0) * std::sin(TAU * 5.0 * t);
        phase += TAU * hz * vibrato / RATE;
        const double tone = std::sin(phase) + 0.12 * std::sin(2 * phase) + 0.04 * std::sin(3 * phase);
        // The breath noise is centred an octave above the note and follows the same envelope as
        // the tone.
        out[i] =
            float((tone + breath.Process(random.Noise()) * 0.35) * envelope.At(t, hold) * velocity * 0.6);
    }
    return out;
}

} // namespace Instruments
