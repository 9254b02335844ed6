/*
 * Wraps one OpenAL source and finds the end of a sound by polling. Play sets `started`, while
 * Stop, Unbind and Orphan clear it, so Poll can take a stopped source with the flag still set as
 * one that ran out. A `source` of zero means there is none: settings are still stored, but nothing
 * plays.
 */
#include "platform/AudioSource.h"
#include "platform/AudioClip.h"
#include "platform/AudioEngine.h"
#include <AL/al.h>
#include <algorithm>

namespace Platform {

AudioSource::AudioSource(AudioEngine& e)
    : engine(&e) {
    engine->Add(this);
    if (engine->IsOpen()) {
        // Clears any older error, so the check below sees only what alGenSources did.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            source = 0;
    }
}

AudioSource::~AudioSource() {
    if (engine) {
        engine->Remove(this);
        if (source)
            alDeleteSources(1, &source);
    }
}

void AudioSource::SetClip(const AudioClip* c) {
    if (c == clip)
        return;
    Unbind(true);
    clip = c;
}

void AudioSource::Play() {
    if (!source || !clip || !clip->buffer)
        return;
    // OpenAL refuses a new buffer on a playing or paused source, so it is stopped first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(clip->buffer));
    alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, volume);
    alSourcePlay(source);
    started = true;
}

void AudioSource::Pause() {
    if (source && State() == AL_PLAYING)
        alSourcePause(source);
}

void AudioSource::Resume() {
    if (source && State() == AL_PAUSED)
        alSourcePlay(source);
}

void AudioSource::Stop() {
    started = false; // a stop is no end: no callback
    if (source)
        alSourceStop(source);
}

// Without a source this is AL_INITIAL, which counts as neither playing, paused nor ended.
int AudioSource::State() const {
    ALint state = AL_INITIAL;
    if (source)
        alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

bool AudioSource::IsPlaying() const {
    return State() == AL_PLAYING;
}

bool AudioSource::IsPaused() const {
    return State() == AL_PAUSED;
}

void AudioSource::SetLoop(bool loop) {
    looping = loop;
    if (source)
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    if (source)
        alSourcef(source, AL_GAIN, volume);
}

double AudioSource::Time() const {
    ALfloat seconds = 0;
    if (source)
        alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::SetTime(double seconds) {
    if (source && clip && clip->buffer)
        alSourcef(source, AL_SEC_OFFSET, ALfloat(std::clamp(seconds, 0.0, clip->Length())));
}

void AudioSource::Poll() {
    if (!started || State() != AL_STOPPED)
        return;
    // Cleared before the callback, so that a Play made inside it sets the flag anew and gets its
    // own end reported.
    started = false;
    if (onEnd)
        onEnd(); // may destroy this source: nothing after it
}

void AudioSource::Unbind(bool forget) {
    started = false;
    if (source) {
        alSourceStop(source);
        // OpenAL can't delete a buffer while a source still holds it.
        alSourcei(source, AL_BUFFER, 0);
    }
    if (forget)
        clip = nullptr;
}

// Runs while the engine's context is still current; the null `engine` then makes the destructor
// skip its own clean-up.
void AudioSource::Orphan() {
    if (source)
        alDeleteSources(1, &source);
    source = 0;
    engine = nullptr;
    started = false;
}

} // namespace Platform
