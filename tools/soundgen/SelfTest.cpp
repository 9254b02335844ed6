/*
 * Runs the analysis, looping and limiting code on signals whose answer is known beforehand, prints
 * a line per case and returns how many failed. Cases that damage copies of committed files are
 * added only when an audio folder is given. Each case returns its verdict and leaves a measurement
 * or reason in `why`, which is printed for passes too. The damage cases go through
 * CheckFailsOnDamage, which succeeds only if CheckFile complains for the expected reason.
 */
#include "SelfTest.h"

#include "Analysis.h"
#include "Catalogue.h"
#include "Check.h"
#include "Loop.h"
#include "Master.h"
#include "OggFile.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

Stereo Tone(double hz, double seconds, double amplitude) {
    Stereo out = Stereo::Seconds(seconds);
    for (size_t i = 0; i < out.Frames(); ++i)
        out.left[i] = out.right[i] = float(amplitude * std::sin(TAU * hz * double(i) / RATE));
    return out;
}

// Left and right take alternate draws from one generator, so they differ from each other, yet a
// seed always gives the same buffer.
Stereo Noise(double seconds, uint64_t seed) {
    Random random(seed);
    Stereo out = Stereo::Seconds(seconds);
    for (size_t i = 0; i < out.Frames(); ++i)
        out.left[i] = random.Noise() * 0.05f, out.right[i] = random.Noise() * 0.05f;
    return out;
}

/// Low, slow noise: a cut through it is a step that its neighbourhood never makes.
Stereo Rumble(double seconds, uint64_t seed) {
    Stereo out = Noise(seconds, seed);
    float l = 0, r = 0;
    for (size_t i = 0; i < out.Frames(); ++i) {
        // A one-pole lowpass at about 7 Hz. The factor 20 undoes the 0.05 that Noise applied,
        // because so little of the noise survives the filter.
        l += 0.001f * (out.left[i] * 20.0f - l), r += 0.001f * (out.right[i] * 20.0f - r);
        out.left[i] = l, out.right[i] = r;
    }
    return out;
}

struct Case {
    const char* name;
    std::function<bool(std::string&)> run;
};

/// Copies the committed file `path` of `audioDir` into a fresh temporary folder as `damage`
/// leaves it (re-encoded, with measurement files that match it, so that only the damage is
/// wrong), checks the copy and tells whether a failure names `expected`.
bool CheckFailsOnDamage(const std::string& audioDir, const std::string& path,
                        const std::function<void(Stereo&)>& damage, const std::string& expected,
                        std::string& why) {
    const Item* item = nullptr;
    for (const Item& candidate : Catalogue())
        if (candidate.path == path)
            item = &candidate;
    std::string error;
    auto audio = OggFile::Read(audioDir + "/" + path, error);
    if (!item || !audio) {
        why = item ? error : path + " is not catalogued";
        return false;
    }
    std::string folder = (std::filesystem::temp_directory_path() / "soundgen-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so `folder` holds the real name from here on.
    if (!mkdtemp(folder.data())) {
        why = "no temporary folder";
        return false;
    }
    damage(*audio);
    // The copy keeps its relative path, subfolder included, because CheckFile gets only the folder
    // and the item.
    const std::string copy = folder + "/" + path;
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
    bool caught = false;
    if (OggFile::Write(copy, *audio, item->quality, false, error)) {
        // Vorbis is lossy, so the measurements are taken from the decoded copy and not from the
        // buffer in memory; otherwise they could disagree with the file for reasons other than the
        // damage.
        const auto decoded = OggFile::Read(copy, error);
        if (decoded && WriteSidecars(copy, *decoded, *item, Measure(*decoded, *item))) {
            double lufs = 0;
            const auto failed = CheckFile(folder, *item, lufs);
            // `why` shows the first complaint, while the loop below accepts the expected text in
            // any of them.
            why = failed.empty() ? "the check passed it" : failed.front();
            for (const std::string& what : failed)
                caught = caught || what.find(expected) != std::string::npos;
        }
    }
    // An encoding or decoding error replaces the reason, since the check never ran; `caught` is
    // still false then.
    if (!error.empty())
        why = error;
    std::filesystem::remove_all(folder);
    return caught;
}

} // namespace

int SelfTest(const std::string& audioDir) {
    const Case cases[] = {
        {"a tone of whole periods loops without a step",
         [](std::string& why) {
             const double db = Analysis::SeamStepDb(Tone(441.0, 1.0, 0.5)); // 441 periods in one second
             why = std::to_string(db) + " dB";
             return db <= -60.0;
         }},
        {"a tone cut mid-period shows a step",
         [](std::string& why) {
             // 100 Hz for 1.0025 s is 100.25 periods, so the end stops near a crest and wraps from
             // about 0.5 to 0.
             const double db = Analysis::SeamStepDb(Tone(100.0, 1.0025, 0.5));
             why = std::to_string(db) + " dB";
             return db > -60.0;
         }},
        {"low noise cut without a crossfade shows a step",
         [](std::string& why) {
             const Stereo rumble = Rumble(3.0, 7);
             // With a fade of 0 the crossfade loop never runs, which leaves a plain cut at two
             // seconds.
             const double db = Analysis::SeamStepDb(CrossfadeLoop(rumble, size_t(2.0 * RATE), 0, true));
             why = std::to_string(db) + " dB";
             return db > -60.0;
         }},
        {"the same noise crossfaded into its start loops cleanly",
         [](std::string& why) {
             // Seed 7 again, so the crossfade is the only difference from the case above. The
             // source runs one second past the loop, more than the half second the fade reads.
             const Stereo rumble = Rumble(3.0, 7);
             const double db =
                 Analysis::SeamStepDb(CrossfadeLoop(rumble, size_t(2.0 * RATE), size_t(0.5 * RATE), true));
             why = std::to_string(db) + " dB";
             return db <= -60.0;
         }},
        {"a full-scale 1 kHz tone on both channels reads 0 LUFS",
         [](std::string& why) {
             // A full-scale sine has a mean square of 0.5; the two channels add up to 1, which is
             // 0 dB.
             const double lufs = Analysis::Loudness(Tone(1000.0, 2.0, 1.0));
             why = std::to_string(lufs) + " LUFS";
             return std::fabs(lufs) < 0.1;
         }},
        {"ten decibels down reads ten LU lower",
         [](std::string& why) {
             const double diff = Analysis::Loudness(Tone(1000.0, 2.0, 1.0)) -
                                 Analysis::Loudness(Tone(1000.0, 2.0, DbToGain(-10)));
             why = std::to_string(diff) + " LU";
             return std::fabs(diff - 10.0) < 0.05;
         }},
        {"four seconds of silence after a sound are gated out (ungated they would cost 4.8 LU)",
         [](std::string& why) {
             Stereo padded = Stereo::Seconds(6.0);
             padded.Add(Tone(1000.0, 2.0, 0.5), 0, 1.0f);
             // Averaging 2 s of tone over 6 s would lose 10 * log10(3) = 4.8 LU. The tolerance of
             // 0.5 leaves room for blocks that straddle the end of the tone.
             const double diff = Analysis::Loudness(Tone(1000.0, 2.0, 0.5)) - Analysis::Loudness(padded);
             why = std::to_string(diff) + " LU";
             return std::fabs(diff) < 0.5;
         }},
        {"the limiter holds a loud noise at its ceiling",
         [](std::string& why) {
             Stereo loud = Noise(1.0, 3);
             // Noise stays within 0.05, so this brings peaks to about 2.0, or 6 dB over full
             // scale, and the limiter has real work to do.
             loud.Scale(40.0f);
             Master::Limit(loud, -1.5);
             const double peak = Analysis::PeakDb(loud);
             why = std::to_string(peak) + " dBFS";
             // The extra thousandth of a decibel allows for float rounding.
             return peak <= -1.5 + 1e-3;
         }},
    };
    // These lambdas hold `audioDir` by reference, which works because they all run before SelfTest
    // returns.
    const Case onCommittedFiles[] = {
        {"a committed loop cut off mid-way fails its seam check",
         [&](std::string& why) {
             return CheckFailsOnDamage(
                 audioDir, "white2/空调.ogg",
                 [](Stereo& a) {
                     // Drops the last 13834 frames, so the new end no longer leads into the start.
                     const size_t keep = a.Frames() - size_t(0.3137 * RATE);
                     a.left.resize(keep), a.right.resize(keep);
                 },
                 "seam", why);
         }},
        {"a committed effect pushed into clipping fails its peak check",
         [&](std::string& why) {
             return CheckFailsOnDamage(
                 audioDir, "sfx/bubblePop.ogg",
                 [](Stereo& a) {
                     // Raises the peak to 0.5 dB over full scale, a gain of 2 dB for a file
                     // peaking at -1.5, so that the clamp below flattens the tops.
                     a.Scale(float(DbToGain(-Analysis::PeakDb(a) + 0.5)));
                     for (auto* channel : {&a.left, &a.right})
                         for (float& v : *channel)
                             v = std::clamp(v, -1.0f, 1.0f);
                 },
                 "peak", why);
         }},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    if (!audioDir.empty())
        all.insert(all.end(), std::begin(onCommittedFiles), std::end(onCommittedFiles));
    int failures = 0;
    for (const Case& c : all) {
        std::string why;
        const bool ok = c.run(why);
        std::printf("%s  %s (%s)\n", ok ? "ok  " : "FAIL", c.name, why.c_str());
        // The count becomes the return value, so 0 means that every case passed.
        failures += ok ? 0 : 1;
    }
    return failures;
}
