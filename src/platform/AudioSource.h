#pragma once
#include <functional>

namespace Platform {

class AudioClip;
class AudioEngine;

/// Plays one clip at a time: one-shot or looping, with volume, pause and resume at the
/// position, and a position in seconds. The end callback runs from the engine's Update,
/// once each time a one-shot plays to its end (not on Stop, never for a loop).
class AudioSource {
public:
    explicit AudioSource(AudioEngine& engine);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(const AudioClip* clip);
    const AudioClip* Clip() const { return clip; }

    /// Plays the clip from its start.
    void Play();
    void Pause();
    /// Goes on from where Pause left it.
    void Resume();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const;

    void SetLoop(bool loop);
    bool Loop() const { return looping; }
    void SetVolume(float volume); ///< 0 to 1
    float Volume() const { return volume; }
    double Time() const; ///< seconds into the clip
    void SetTime(double seconds);

    void SetOnEnd(std::function<void()> onEnd) { this->onEnd = std::move(onEnd); }

private:
    friend class AudioEngine;
    int State() const;
    void Poll();
    void Unbind(bool forget);
    void Orphan();

    AudioEngine* engine;
    unsigned source = 0;
    const AudioClip* clip = nullptr;
    bool looping = false, started = false;
    float volume = 1.0f;
    std::function<void()> onEnd;
};

} // namespace Platform
