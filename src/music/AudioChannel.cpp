/*
 * Wraps one lazily made audio source for a scene object, holding loop and volume until the source
 * exists.
 */
#include "music/AudioChannel.h"
#include "host/Engine.h"
#include "platform/AudioEngine.h"
#include "platform/AudioSource.h"
#include <algorithm>

namespace Music {

AudioChannel::AudioChannel(QObject* parent)
    : Host::Component(parent) {}

// Defined here because the header only forward-declares AudioSource, and unique_ptr needs the
// complete type to delete it.
AudioChannel::~AudioChannel() = default;

Platform::AudioSource* AudioChannel::Source() {
    if (!source && Host())
        if (auto* audio = Host()->Service<Platform::AudioEngine>()) {
            source = std::make_unique<Platform::AudioSource>(*audio);
            // loop is read only here: a change made once the source exists must also be set on the
            // source, as MusicPlayer does.
            source->SetLoop(loop);
            source->SetVolume(volume);
        }
    return source.get();
}

bool AudioChannel::IsPlaying() {
    return Source() && source->IsPlaying();
}

bool AudioChannel::IsPaused() {
    return Source() && source->IsPaused();
}

void AudioChannel::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    if (source)
        source->SetVolume(volume);
    Q_EMIT changed();
}

} // namespace Music
