#pragma once
#include "host/Component.h"
#include <memory>

namespace Platform {
class AudioSource;
}

namespace Music {

/// An audio source on a scene object: the music player's song channel, which the focus
/// timer names too. It loops only when the scene says so, and keeps its volume while no
/// audio output exists. Its source is made on first use, so the components beside it may
/// ask for it in any order.
class AudioChannel : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loop MEMBER loop NOTIFY changed)
    Q_PROPERTY(float volume READ Volume WRITE SetVolume NOTIFY changed)

public:
    explicit AudioChannel(QObject* parent = nullptr);
    ~AudioChannel() override;

    /// The source, or nothing without an audio engine.
    Platform::AudioSource* Source();
    bool IsPlaying();
    bool IsPaused();
    float Volume() const { return volume; }
    void SetVolume(float volume);

    bool loop = false;

Q_SIGNALS:
    void changed();

private:
    std::unique_ptr<Platform::AudioSource> source;
    float volume = 1;
};

} // namespace Music
