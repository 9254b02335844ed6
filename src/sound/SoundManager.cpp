/*
 * Loads the scene's sound effects once and plays them on a fixed pool of sources. Awake fills
 * `clips` and then `audioSources`; each named call passes an index through PlayEffect to Play,
 * which picks a source and starts it. The index ties together the field table, the clip array and
 * the numbers in the header's Play_ methods, so their order must agree.
 */
#include "sound/SoundManager.h"
#include "host/Engine.h"
#include "platform/AudioClip.h"
#include "platform/AudioEngine.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include <algorithm>
#include <future>

namespace DeepSeek {

namespace {

/// A resource URL as the path the audio engine reads (":/..."); a file URL as a file path.
QString PathOf(const QUrl& url) {
    // The path of a qrc URL starts with a slash, so qrc:/a/b.wav becomes :/a/b.wav.
    if (url.scheme() == QLatin1String("qrc"))
        return u':' + url.path();
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

} // namespace

/// The clip fields in the order of the effects.
QUrl SoundManager::*SoundManager::Field(int effect) {
    static constexpr QUrl SoundManager::*const FIELDS[EFFECT_COUNT] = {&SoundManager::baocun,
                                                                       &SoundManager::huanjingyin,
                                                                       &SoundManager::huanjingyue,
                                                                       &SoundManager::tanwuandanchu1,
                                                                       &SoundManager::tanwuandanchu2,
                                                                       &SoundManager::chexiao,
                                                                       &SoundManager::fanjihui,
                                                                       &SoundManager::xuanzhong,
                                                                       &SoundManager::seal1,
                                                                       &SoundManager::seal2,
                                                                       &SoundManager::seal3,
                                                                       &SoundManager::pomodoroComplete,
                                                                       &SoundManager::bubblePop,
                                                                       &SoundManager::snowman,
                                                                       &SoundManager::firecracker,
                                                                       &SoundManager::chocolate,
                                                                       &SoundManager::pomodoroPanelOpen};
    // No range check: `effect` must lie within 0 to EFFECT_COUNT - 1.
    return FIELDS[effect];
}

SoundManager::SoundManager(QObject* parent)
    : Component(parent) {}

// Defined here, where the clip and source types are complete, as their unique_ptrs need. Members
// are destroyed in reverse order of declaration, so the sources go before the clips they were
// given.
SoundManager::~SoundManager() = default;

SoundManager* SoundManager::Instance() {
    Host::Engine* engine = Host::Engine::Current();
    return engine ? engine->Instance<SoundManager>() : nullptr;
}

void SoundManager::Awake() {
    // Claimed before any loading, so that a duplicate starts no decoding and makes no sources.
    if (!Host()->ClaimInstance(this, true))
        return; // a later copy: its object is on its way out
    auto* audio = Host()->Service<Platform::AudioEngine>();
    if (!audio || !audio->IsOpen())
        return; // no pool: every effect plays nothing
    // The effects decode side by side while the scene is opened; the audio layer takes them here.
    std::array<std::future<Platform::AudioClip::Decoded>, EFFECT_COUNT> decoding;
    // All decodes start before the first result is awaited. The async policy rules out deferred
    // work, which would run one by one inside get(). An empty URL leaves its future invalid.
    for (int i = 0; i < EFFECT_COUNT; ++i)
        if (const QUrl& url = this->*Field(i); !url.isEmpty())
            decoding[size_t(i)] = std::async(std::launch::async, &Platform::AudioClip::Decode, PathOf(url));
    for (int i = 0; i < EFFECT_COUNT; ++i) {
        if (!decoding[size_t(i)].valid())
            continue;
        const QUrl& url = this->*Field(i);
        auto clip = std::make_unique<Platform::AudioClip>(*audio, PathOf(url));
        // get() waits for this decode and can be called only once per future. A failed load leaves
        // the slot null, so that effect stays silent while the others still work.
        if (clip->Load(decoding[size_t(i)].get()))
            clips[size_t(i)] = std::move(clip);
        else
            qCWarning(lcAudio) << "sound effect can't be read:" << url.toString();
    }
    for (int i = 0; i < MAX_AUDIO_SOURCES; ++i) {
        auto source = std::make_unique<Platform::AudioSource>(*audio);
        source->SetLoop(false);
        audioSources.push_back(std::move(source));
    }
}

void SoundManager::PlayEffect(int effect) {
    // A slot without a clip passes null, which Play ignores.
    Play(clips[size_t(effect)].get());
}

Platform::AudioSource* SoundManager::ChooseSource() {
    // The pool is empty when Awake returned early; front() below needs at least one source.
    if (audioSources.empty())
        return nullptr;
    // Searched from the front, so sources are not used in turn. When all are busy the front one is
    // cut, whether or not its sound is the oldest.
    for (const auto& source : audioSources)
        if (!source->IsPlaying())
            return source.get();
    // All busy: the first one's sound is cut.
    audioSources.front()->Stop();
    return audioSources.front().get();
}

void SoundManager::Play(const Platform::AudioClip* clip) {
    // Checked before a source is chosen, because choosing may cut a sound that is playing.
    if (!enableSound || !clip || clip->State() != Platform::AudioClip::LoadState::Loaded)
        return;
    Platform::AudioSource* source = ChooseSource();
    if (!source)
        return;
    source->SetClip(clip);
    // Set on every play, since a pooled source may still hold the volume of an earlier effect.
    source->SetVolume(volume);
    source->Play();
}

void SoundManager::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    Q_EMIT volumeChanged();
}

void SoundManager::SetSoundEnabled(bool enabled) {
    enableSound = enabled;
    Q_EMIT enableSoundChanged();
}

// Stops the sources but keeps them in the pool, so the next effect can play at once.
void SoundManager::StopAll() {
    for (const auto& source : audioSources)
        source->Stop();
}

} // namespace DeepSeek
