#pragma once
#include <QByteArray>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace Platform {

class AudioClip;
class AudioSource;

/// The audio output over OpenAL Soft. It opens the default device (or a named one); when
/// none opens, as on a machine without a sound card, it opens the loopback device instead,
/// which plays nothing aloud: `Update` renders the mix from the host clock, so positions,
/// ends and loops keep moving exactly as on a card. A test may keep the rendered mix.
///
/// `Update` also reports the end of one-shot sources (their end callback runs from here).
/// One engine is open at a time; clips and sources made on it must not outlive it in use
/// (when it goes first they turn silent).
class AudioEngine {
public:
    enum class Mode { Device, Loopback };
    static constexpr int LOOPBACK_RATE = 48000;

    explicit AudioEngine(Mode mode = Mode::Device, const QByteArray& deviceName = {});
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    bool IsOpen() const { return context != nullptr; }
    bool IsLoopback() const { return loopback; }

    /// One host tick of `seconds`: renders that much of the mix on the loopback device and
    /// fires the end callbacks of one-shots that finished.
    void Update(double seconds);

    /// Loopback only: keep what Update renders (stereo, interleaved floats at LOOPBACK_RATE).
    void SetCapture(bool keep) { capture = keep; }
    /// The mix rendered since the last call.
    std::vector<float> TakeMix() { return std::exchange(mix, {}); }

private:
    friend class AudioClip;
    friend class AudioSource;
    bool OpenLoopback();
    void Render(int frames);
    void Add(AudioSource* s) { sources.push_back(s); }
    void Add(AudioClip* c) { clips.push_back(c); }
    void Remove(AudioSource* s);
    void Remove(AudioClip* c);
    /// Stops and unbinds every source playing `clip`'s data; `forget` also clears its clip.
    void Detach(const AudioClip* clip, bool forget);

    ALCdevice_struct* device = nullptr;
    ALCcontext_struct* context = nullptr;
    bool loopback = false;
    void (*renderSamples)(ALCdevice_struct*, void*, int) = nullptr;
    double pendingFrames = 0;
    bool capture = false;
    std::vector<float> mix, scratch;
    std::vector<AudioSource*> sources;
    std::vector<AudioClip*> clips;
};

} // namespace Platform
