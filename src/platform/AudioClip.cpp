/*
 * Turns a sound file into an OpenAL buffer in two steps. Decode reads the file into memory and has
 * libsndfile produce 16-bit samples through the callbacks below; Load then uploads them and sets
 * the state. The clip registers with its engine for as long as it lives, and detaches its buffer
 * there before deleting it.
 */
#include "platform/AudioClip.h"
#include "platform/AudioEngine.h"
#include "platform/Log.h"
#include <AL/al.h>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <sndfile.h>
#include <vector>

namespace Platform {

namespace {

/// libsndfile's virtual I/O over bytes in memory, so that resources decode like files.
struct Memory {
    QByteArray bytes;
    sf_count_t at = 0;
};

sf_count_t FileLength(void* m) {
    return static_cast<Memory*>(m)->bytes.size();
}
// A target outside the data is refused and the position stays put, so `at` remains between 0 and
// the size and ReadBytes never gets a negative count. The end itself is a valid position.
sf_count_t Seek(sf_count_t offset, int whence, void* m) {
    auto* mem = static_cast<Memory*>(m);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? mem->at : mem->bytes.size();
    const sf_count_t to = base + offset;
    if (to < 0 || to > mem->bytes.size())
        return -1;
    return mem->at = to;
}
// At the end of the data this copies nothing and returns 0, which tells libsndfile that the input
// is finished.
sf_count_t ReadBytes(void* out, sf_count_t count, void* m) {
    auto* mem = static_cast<Memory*>(m);
    const sf_count_t n = std::min(count, sf_count_t(mem->bytes.size()) - mem->at);
    std::memcpy(out, mem->bytes.constData() + mem->at, size_t(n));
    mem->at += n;
    return n;
}
sf_count_t WriteBytes(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t Tell(void* m) {
    return static_cast<Memory*>(m)->at;
}

} // namespace

AudioClip::AudioClip(AudioEngine& e, QString p)
    : engine(&e)
    , path(std::move(p)) {
    engine->Add(this);
}

// Unload detaches only when there is a buffer, so the clip is detached here in any case before it
// is removed.
AudioClip::~AudioClip() {
    Unload();
    if (engine) {
        engine->Detach(this, true);
        engine->Remove(this);
    }
}

QString AudioClip::Name() const {
    return QFileInfo(path).completeBaseName();
}

bool AudioClip::Load(const QString& p) {
    path = p;
    return Load();
}

// Touches neither the clip's state nor OpenAL; a failure is reported through `error`.
AudioClip::Decoded AudioClip::Decode(const QString& path) {
    Decoded out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = "the file can't be read";
        return out;
    }
    Memory memory{file.readAll()};
    SF_VIRTUAL_IO io{&FileLength, &Seek, &ReadBytes, &WriteBytes, &Tell};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!sf) {
        out.error = sf_strerror(nullptr);
        return out;
    }
    // Load has buffer formats for one and two channels only, and it later divides by the channel
    // count.
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        sf_close(sf);
        out.error = "only mono and stereo clips play";
        return out;
    }
    std::vector<short> block(size_t(4096 * info.channels));
    sf_count_t got = 0;
    // The read returns frames, not samples: a full stereo block is 4096 frames and 8192 values.
    while ((got = sf_readf_short(sf, block.data(), 4096)) > 0)
        out.samples.insert(out.samples.end(), block.begin(), block.begin() + got * info.channels);
    sf_close(sf);
    if (out.samples.empty())
        out.error = "no sound data";
    out.channels = info.channels;
    out.rate = info.samplerate;
    return out;
}

bool AudioClip::Load() {
    return Load(engine && engine->IsOpen() ? Decode(path) : Decoded{}); // no decoding without an output
}

bool AudioClip::Load(Decoded decoded) {
    Unload();
    state = LoadState::Loading;
    const auto fail = [this](const char* why) {
        qCWarning(lcAudio) << "can't load the clip" << path << ":" << why;
        state = LoadState::Failed;
        return false;
    };
    // Tested before the decoding error, so the empty result passed in when there is no output is
    // reported under its real cause.
    if (!engine || !engine->IsOpen())
        return fail("no audio output");
    if (decoded.error)
        return fail(decoded.error);
    const std::vector<short>& samples = decoded.samples;
    // Clears any earlier error, so the check below concerns these calls alone.
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, decoded.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 ALsizei(samples.size() * sizeof(short)), decoded.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        buffer = 0;
        return fail("the sound data was refused");
    }
    channels = decoded.channels;
    rate = decoded.rate;
    // 88200 stereo samples make 44100 frames.
    frames = qint64(samples.size()) / channels;
    state = LoadState::Loaded;
    return true;
}

void AudioClip::Unload() {
    if (buffer && engine) {
        engine->Detach(this, false); // a buffer still queued on a source can't be deleted
        alDeleteBuffers(1, &buffer);
    }
    buffer = 0;
    frames = 0;
    channels = rate = 0;
    state = LoadState::Unloaded;
}

// Lets go of the engine without calling it; with the pointer null, the destructor skips its engine
// calls and a later Load fails.
void AudioClip::Orphan() {
    if (buffer)
        alDeleteBuffers(1, &buffer);
    buffer = 0;
    engine = nullptr;
    state = LoadState::Unloaded;
}

} // namespace Platform
