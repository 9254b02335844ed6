/*
 * Computes a sine wave in memory and writes it through libsndfile as 16-bit mono.
 */
#include "support/Tone.h"
#include "platform/AudioEngine.h"
#include <QFile>
#include <cmath>
#include <numbers>
#include <sndfile.h>
#include <vector>

namespace TestSupport {

QUrl WriteTone(const QTemporaryDir& dir, const QString& name, double seconds, double frequency) {
    const QString path = dir.filePath(name);
    SF_INFO info{};
    info.samplerate = Platform::AudioEngine::LOOPBACK_RATE;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    // Part of a frame is cut off, and 0 seconds gives no frames, so the write below is skipped.
    const int frames = int(seconds * info.samplerate);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[size_t(i)] = float(0.25 * std::sin(2 * std::numbers::pi * frequency * i / info.samplerate));
    if (frames > 0)
        sf_writef_float(sf, samples.data(), frames);
    // Closing completes the file, so it must come before the URL is handed out.
    sf_close(sf);
    return QUrl::fromLocalFile(path);
}

} // namespace TestSupport
