#pragma once
#include <QString>
#include <vector>

namespace Platform {

class AudioEngine;

/// Sound data decoded ahead of playback (Ogg Vorbis or WAV, mono or stereo) from a file path
/// or a Qt resource path (":/..."), through libsndfile. Loading decodes at once, on the
/// calling thread; `State` tells how it went. Unloading first stops the sources that play it.
class AudioClip {
public:
    enum class LoadState { Unloaded, Loading, Loaded, Failed };

    explicit AudioClip(AudioEngine& engine, QString path = {});
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Sound decoded from a file, not yet handed to the audio layer; `error` says why not.
    struct Decoded {
        std::vector<short> samples;
        int channels = 0, rate = 0;
        const char* error = nullptr;
    };
    /// Decodes `path`; safe on any thread, so that several clips decode side by side.
    static Decoded Decode(const QString& path);

    /// Decodes the clip's path (or `path`, which becomes the clip's); true when Loaded.
    bool Load();
    bool Load(const QString& path);
    /// Loads what `Decode` made of the clip's path, as `Load` would.
    bool Load(Decoded decoded);
    void Unload();

    LoadState State() const { return state; }
    QString Path() const { return path; }
    /// The file name without folder and extension ("pop-01" for ":/audio/pop-01.ogg").
    QString Name() const;
    double Length() const { return rate > 0 ? double(frames) / rate : 0.0; }
    int Channels() const { return channels; }
    int Frequency() const { return rate; }
    /// The bytes of decoded sound the audio layer holds for the clip (16-bit samples).
    qint64 DecodedBytes() const { return state == LoadState::Loaded ? frames * channels * 2 : 0; }

private:
    friend class AudioEngine;
    friend class AudioSource;
    void Orphan();

    AudioEngine* engine;
    QString path;
    LoadState state = LoadState::Unloaded;
    unsigned buffer = 0;
    qint64 frames = 0;
    int channels = 0, rate = 0;
};

} // namespace Platform
