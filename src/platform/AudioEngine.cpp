/*
 * Turns host ticks into rendered sound and end callbacks over OpenAL. The constructor tries a real
 * device and falls back to the loopback one, so that afterwards `context` is either current or
 * null, and a null one makes Update return at once. On loopback the mix is rendered before the
 * sources are polled, so a one-shot that runs out within a tick reports its end in that same tick.
 * The lists hold bare pointers without owning them.
 */
#include "platform/AudioEngine.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>

namespace Platform {

namespace {
// Bounds the scratch buffer to 8192 floats however long the tick is: 96000 frames are rendered as
// 23 full blocks and one of 1792.
constexpr int BLOCK_FRAMES = 4096;
constexpr double MAX_RENDER_SECONDS = 2.0; // a long stall renders no more than this
} // namespace

AudioEngine::AudioEngine(Mode mode, const QByteArray& deviceName) {
    if (mode == Mode::Device) {
        device = alcOpenDevice(deviceName.isEmpty() ? nullptr : deviceName.constData());
        if (device) {
            context = alcCreateContext(device, nullptr);
            if (context && alcMakeContextCurrent(context)) {
                qCInfo(lcAudio) << "audio device:" << alcGetString(device, ALC_DEVICE_SPECIFIER);
                return;
            }
            // The context may exist and still fail to become current. Both fields are cleared
            // after release because OpenLoopback tests `context` and the destructor would
            // otherwise close them again.
            if (context)
                alcDestroyContext(context);
            alcCloseDevice(device);
            context = nullptr;
            device = nullptr;
        }
        qCInfo(lcAudio) << "no audio device opens; the mix is rendered from the host clock";
    }
    if (!OpenLoopback())
        qCWarning(lcAudio) << "no audio output at all: sounds are skipped";
}

bool AudioEngine::OpenLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // The device is opened last, once all three functions are found, so this return leaves nothing
    // to close.
    if (!open || !supported || !renderSamples || !(device = open(nullptr)))
        return false;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 LOOPBACK_RATE,
                                 0};
    // An unsupported format leaves `context` null, and the next test then closes the device.
    if (supported(device, LOOPBACK_RATE, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
        context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
        return false;
    }
    // Set only once the context is current; Update relies on it before it calls through
    // `renderSamples`.
    loopback = true;
    return true;
}

AudioEngine::~AudioEngine() {
    // Whatever outlives the engine turns silent instead of touching a closed device.
    for (AudioSource* s : std::vector(sources))
        s->Orphan();
    for (AudioClip* c : std::vector(clips))
        c->Orphan();
    if (context) {
        // A context has to stop being current before it is destroyed, and the device closes last.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device)
        alcCloseDevice(device);
}

void AudioEngine::Render(int frames) {
    while (frames > 0) {
        const int n = std::min(frames, BLOCK_FRAMES);
        scratch.resize(size_t(n) * 2);
        renderSamples(device, scratch.data(), n);
        if (capture)
            mix.insert(mix.end(), scratch.begin(), scratch.end());
        frames -= n;
    }
}

void AudioEngine::Update(double seconds) {
    if (!context)
        return;
    if (loopback && seconds > 0) {
        // The fraction of a frame is carried over so that rounding never builds up: a tick of
        // 0.0167 s gives 801.6 frames, of which 801 are rendered, and the next such tick starts
        // from 0.6 and renders 802.
        pendingFrames += std::min(seconds, MAX_RENDER_SECONDS) * LOOPBACK_RATE;
        const int frames = int(pendingFrames);
        pendingFrames -= frames;
        Render(frames);
    }
    // An end callback may destroy sources, its own included: check each before polling it.
    for (AudioSource* s : std::vector(sources))
        if (std::find(sources.begin(), sources.end(), s) != sources.end())
            s->Poll();
}

void AudioEngine::Remove(AudioSource* s) {
    sources.erase(std::remove(sources.begin(), sources.end(), s), sources.end());
}

void AudioEngine::Remove(AudioClip* c) {
    clips.erase(std::remove(clips.begin(), clips.end(), c), clips.end());
}

// Walks the live list without a copy, which works because Unbind runs no callback and leaves the
// list as it is.
void AudioEngine::Detach(const AudioClip* clip, bool forget) {
    for (AudioSource* s : sources)
        if (s->Clip() == clip)
            s->Unbind(forget);
}

} // namespace Platform
