/*
 * Checks sound playback without a sound card, by running the engine in loopback mode and looking
 * at the samples it mixes. Tones are written to a temporary folder with libsndfile, loaded as
 * clips and played through a source. Time passes only through engine.Update, which the Step helper
 * calls in sixtieths of a second. With capture on, TakeMix hands over the interleaved stereo mix,
 * in which the tests look for peaks, gaps and silence. A clip has to be loaded before it can
 * sound, and a source refers to its clip without owning it.
 */
#include "platform/AudioClip.h"
#include "platform/AudioEngine.h"
#include "platform/AudioSource.h"
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <sndfile.h>

using Platform::AudioClip;
using Platform::AudioEngine;
using Platform::AudioSource;

namespace {

constexpr int RATE = AudioEngine::LOOPBACK_RATE;
// A clip of 0.1 s holds 50 periods, so its last sample leads straight into its first and a
// faultless loop has no jump.
constexpr double TONE = 500.0; // a whole number of periods in every clip below

/// Writes a cosine tone (starting at its peak, so that a gap at the loop point would show).
QString WriteTone(const QTemporaryDir& dir, const char* name, double seconds, int format, int channels = 1) {
    // Gives back the path of the finished file. All channels carry the same signal, at half of
    // full scale.
    const QString path = dir.filePath(QString::fromLatin1(name));
    SF_INFO info{};
    info.samplerate = RATE;
    info.channels = channels;
    info.format = format;
    SNDFILE* sf = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    EXPECT_NE(sf, nullptr) << sf_strerror(nullptr);
    const int frames = int(seconds * RATE);
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(float(0.5 * std::cos(2 * std::numbers::pi * TONE * i / RATE)));
    // Counts frames, not floats: a stereo tone passes twice as many samples as the number given
    // here.
    sf_writef_float(sf, samples.data(), frames);
    // Closing completes the header and writes out what is buffered, so it must come before a clip
    // reads the file.
    sf_close(sf);
    return path;
}

// Turns seconds into whole updates, 0.25 s being 15 of them. Rounding keeps a product that lands
// just below a whole number from losing an update.
void Step(AudioEngine& engine, double seconds) {
    for (int i = 0; i < int(std::lround(seconds * 60)); ++i)
        engine.Update(1.0 / 60.0);
}

// Keeps the even indices, which are the left channel of the interleaved left-right pairs.
std::vector<float> Left(const std::vector<float>& stereo) {
    std::vector<float> out;
    for (size_t i = 0; i < stereo.size(); i += 2)
        out.push_back(stereo[i]);
    return out;
}

double Peak(const std::vector<float>& x) {
    double peak = 0;
    for (const float v : x)
        peak = std::max(peak, double(std::abs(v)));
    return peak;
}

TEST(Audio, ALoopingClipRendersANonSilentGaplessMix) {
    QTemporaryDir dir;
    AudioEngine engine(AudioEngine::Mode::Loopback);
    ASSERT_TRUE(engine.IsLoopback());
    AudioClip clip(engine, WriteTone(dir, "loop.wav", 0.1, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    ASSERT_TRUE(clip.Load());
    AudioSource source(engine);
    source.SetClip(&clip);
    source.SetLoop(true);
    source.Play();
    // Capture goes on before the first update, so the mix holds the whole second and has exactly
    // RATE frames for each channel.
    engine.SetCapture(true);
    Step(engine, 1.0); // ten times round the loop
    const std::vector<float> left = Left(engine.TakeMix());
    ASSERT_EQ(left.size(), size_t(RATE));
    const double peak = Peak(left);
    EXPECT_GT(peak, 0.2);
    // Looks at the last twentieth of a second alone, because a clip that stopped after one round
    // would still pass the peak check on the whole mix.
    EXPECT_GT(Peak(std::vector(left.end() - RATE / 20, left.end())), 0.9 * peak)
        << "still sounding at the end";

    // No step between samples beyond the tone's own slope, and no run of silence.
    const double slope = 2 * std::numbers::pi * TONE / RATE * peak;
    double maxStep = 0;
    int quiet = 0, longestQuiet = 0;
    for (size_t i = 1; i < left.size(); ++i) {
        maxStep = std::max(maxStep, double(std::abs(left[i] - left[i - 1])));
        // Counts neighbouring samples below 1 % of the peak. The tone itself crosses zero twice in
        // a period, where a sample or two may be that small, so a run of 2 is allowed and a longer
        // one is a gap.
        quiet = std::abs(left[i]) < 0.01 * peak ? quiet + 1 : 0;
        longestQuiet = std::max(longestQuiet, quiet);
    }
    // A sine changes fastest at its zero crossing, by the slope worked out above. The extra tenth
    // leaves room for 16-bit rounding and the mixer.
    EXPECT_LE(maxStep, 1.1 * slope);
    EXPECT_LE(longestQuiet, 2);
    EXPECT_TRUE(source.IsPlaying());
}

TEST(Audio, APausedSourceResumesAtItsPosition) {
    QTemporaryDir dir;
    AudioEngine engine(AudioEngine::Mode::Loopback);
    AudioClip clip(engine, WriteTone(dir, "long.ogg", 1.0, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    ASSERT_TRUE(clip.Load());
    AudioSource source(engine);
    source.SetClip(&clip);
    source.Play();
    Step(engine, 0.25);
    source.Pause();
    // Read after the pause, to be compared exactly once half a second of updates has gone by: a
    // paused position may not drift at all.
    const double at = source.Time();
    EXPECT_NEAR(at, 0.25, 0.02);
    EXPECT_TRUE(source.IsPaused());

    // Turned on only now, so that the tone played before the pause isn't in the mix that has to be
    // silent.
    engine.SetCapture(true);
    Step(engine, 0.5);
    EXPECT_DOUBLE_EQ(source.Time(), at);
    EXPECT_LT(Peak(engine.TakeMix()), 1e-4) << "silent while paused";

    source.Resume();
    Step(engine, 0.25);
    EXPECT_NEAR(source.Time(), at + 0.25, 0.02);
    // This second take covers what was mixed since the first one, which is the resumed part.
    EXPECT_GT(Peak(engine.TakeMix()), 0.1);
}

TEST(Audio, TheEndCallbackFiresOncePerPlayedOneShot) {
    QTemporaryDir dir;
    AudioEngine engine(AudioEngine::Mode::Loopback);
    AudioClip clip(engine, WriteTone(dir, "pop.wav", 0.1, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    ASSERT_TRUE(clip.Load());
    AudioSource source(engine);
    source.SetClip(&clip);
    int ends = 0;
    source.SetOnEnd([&] { ++ends; });

    source.Play();
    // Half of the 0.1 s clip has played, so the end may not have been reported yet. The next half
    // second runs well past it, which would also show a callback that repeats.
    Step(engine, 0.05);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(ends, 0);
    Step(engine, 0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(source.IsPlaying());

    source.Play(); // again: one more end
    Step(engine, 0.5);
    EXPECT_EQ(ends, 2);

    source.Play(); // a stop is no end
    Step(engine, 0.05);
    source.Stop();
    Step(engine, 0.5);
    source.SetLoop(true); // nor is a loop ever
    source.Play();
    Step(engine, 0.5);
    EXPECT_EQ(ends, 2);
}

TEST(Audio, ClipsLoadAheadAndFailSoftly) {
    QTemporaryDir dir;
    AudioEngine engine(AudioEngine::Mode::Loopback);
    AudioClip ogg(engine, WriteTone(dir, "song-01.ogg", 0.5, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2));
    // Constructing a clip reads nothing yet; the state, channel count and length are checked after
    // Load.
    EXPECT_EQ(ogg.State(), AudioClip::LoadState::Unloaded);
    ASSERT_TRUE(ogg.Load());
    EXPECT_EQ(ogg.State(), AudioClip::LoadState::Loaded);
    EXPECT_EQ(ogg.Channels(), 2);
    EXPECT_NEAR(ogg.Length(), 0.5, 0.01);
    // The name is the file's base name, without folder and extension.
    EXPECT_EQ(ogg.Name(), QStringLiteral("song-01"));

    QFile garbage(dir.filePath(QStringLiteral("garbage.ogg")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // Begins with the Ogg capture pattern, so a check of the first four bytes alone would accept
    // it and the failure has to come from decoding.
    garbage.write("OggS but not really a stream at all");
    garbage.close();
    for (const QString& bad : {dir.filePath(QStringLiteral("missing.wav")), garbage.fileName(),
                               QStringLiteral(":/audio/missing.ogg")}) {
        AudioClip clip(engine, bad);
        // The three paths cover a file that isn't there, one that can't be decoded and a missing
        // Qt resource. Each ends in Failed with a false result instead of an exception.
        EXPECT_FALSE(clip.Load()) << bad.toStdString();
        EXPECT_EQ(clip.State(), AudioClip::LoadState::Failed);
    }

    // Unloading stops what plays it; a destroyed clip leaves its sources empty.
    AudioSource source(engine);
    source.SetClip(&ogg);
    source.Play();
    Step(engine, 0.1);
    ogg.Unload();
    EXPECT_EQ(ogg.State(), AudioClip::LoadState::Unloaded);
    EXPECT_FALSE(source.IsPlaying());
    {
        AudioClip brief(engine, WriteTone(dir, "brief.wav", 0.1, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
        ASSERT_TRUE(brief.Load());
        // The clip goes out of scope while the source is playing it. The source lives longer and
        // must drop its pointer, or the later Play would reach a destroyed object.
        source.SetClip(&brief);
        source.Play();
    }
    EXPECT_EQ(source.Clip(), nullptr);
    source.Play(); // nothing to play, nothing breaks
    Step(engine, 0.1);
}

TEST(Audio, WhenNoDeviceOpensTheLoopbackTakesOver) {
    // Asks for a device by a name that doesn't exist. The engine still counts as open, so callers
    // need no separate path for a machine without sound.
    AudioEngine engine(AudioEngine::Mode::Device, "no such device");
    EXPECT_TRUE(engine.IsOpen());
    EXPECT_TRUE(engine.IsLoopback());
}

} // namespace
