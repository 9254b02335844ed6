#pragma once
#include "host/Component.h"
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <memory>
#include <vector>

namespace Platform {
class AudioClip;
class AudioSource;
} // namespace Platform

namespace DeepSeek {

/// The app's short sound effects: one instance, placed in the main scene, that survives
/// scene loads (a copy in a later scene destroys its own object). It plays on a pool of ten
/// sources made at creation; when all ten sound, the first one is cut and reused. Each named
/// effect plays the clip that the scene gave its field; an effect without a clip, a
/// switched-off service or a missing audio engine play nothing, silently.
class SoundManager : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl baocun MEMBER baocun)
    Q_PROPERTY(QUrl huanjingyin MEMBER huanjingyin)
    Q_PROPERTY(QUrl huanjingyue MEMBER huanjingyue)
    Q_PROPERTY(QUrl tanwuandanchu1 MEMBER tanwuandanchu1)
    Q_PROPERTY(QUrl tanwuandanchu2 MEMBER tanwuandanchu2)
    Q_PROPERTY(QUrl chexiao MEMBER chexiao)
    Q_PROPERTY(QUrl fanjihui MEMBER fanjihui)
    Q_PROPERTY(QUrl xuanzhong MEMBER xuanzhong)
    Q_PROPERTY(QUrl seal1 MEMBER seal1)
    Q_PROPERTY(QUrl seal2 MEMBER seal2)
    Q_PROPERTY(QUrl seal3 MEMBER seal3)
    Q_PROPERTY(QUrl pomodoroComplete MEMBER pomodoroComplete)
    Q_PROPERTY(QUrl bubblePop MEMBER bubblePop)
    Q_PROPERTY(QUrl snowman MEMBER snowman)
    Q_PROPERTY(QUrl firecracker MEMBER firecracker)
    Q_PROPERTY(QUrl chocolate MEMBER chocolate)
    Q_PROPERTY(QUrl pomodoroPanelOpen MEMBER pomodoroPanelOpen)
    Q_PROPERTY(float volume MEMBER volume NOTIFY volumeChanged)
    Q_PROPERTY(bool enableSound MEMBER enableSound NOTIFY enableSoundChanged)

public:
    static constexpr int MAX_AUDIO_SOURCES = 10;
    static constexpr int EFFECT_COUNT = 17;

    explicit SoundManager(QObject* parent = nullptr);
    ~SoundManager() override;

    /// The live service of the running engine, or nothing.
    static SoundManager* Instance();

    /// Plays `clip` once on a pooled source at `volume`; nothing without a loaded clip.
    void Play(const Platform::AudioClip* clip);
    Q_INVOKABLE void Play_Baocun() { PlayEffect(0); }
    Q_INVOKABLE void Play_Huanjingyin() { PlayEffect(1); }
    Q_INVOKABLE void Play_Huanjingyue() { PlayEffect(2); }
    Q_INVOKABLE void Play_Tanwuandanchu1() { PlayEffect(3); }
    Q_INVOKABLE void Play_Tanwuandanchu2() { PlayEffect(4); }
    Q_INVOKABLE void Play_Chexiao() { PlayEffect(5); }
    Q_INVOKABLE void Play_Fanjihui() { PlayEffect(6); }
    Q_INVOKABLE void Play_Xuanzhong() { PlayEffect(7); }
    Q_INVOKABLE void Play_Seal1() { PlayEffect(8); }
    Q_INVOKABLE void Play_Seal2() { PlayEffect(9); }
    Q_INVOKABLE void Play_Seal3() { PlayEffect(10); }
    Q_INVOKABLE void Play_PomodoroComplete() { PlayEffect(11); }
    Q_INVOKABLE void Play_BubblePop() { PlayEffect(12); }
    Q_INVOKABLE void Play_Snowman() { PlayEffect(13); }
    Q_INVOKABLE void Play_Firecracker() { PlayEffect(14); }
    Q_INVOKABLE void Play_Chocolate() { PlayEffect(15); }
    Q_INVOKABLE void Play_PomodoroPanelOpen() { PlayEffect(16); }

    /// Kept within 0 to 1; only effects started afterwards use it.
    Q_INVOKABLE void SetVolume(float value);
    /// Switching off stops nothing that already plays.
    Q_INVOKABLE void SetSoundEnabled(bool enabled);
    Q_INVOKABLE void StopAll();

    float Volume() const { return volume; }
    bool SoundEnabled() const { return enableSound; }
    const std::vector<std::unique_ptr<Platform::AudioSource>>& AudioSources() const { return audioSources; }

Q_SIGNALS:
    void volumeChanged();
    void enableSoundChanged();

protected:
    void Awake() override;

private:
    static QUrl SoundManager::*Field(int effect);
    void PlayEffect(int effect);
    Platform::AudioSource* ChooseSource();

    // Clip fields, set by the scene only.
    QUrl baocun;
    QUrl huanjingyin;
    QUrl huanjingyue;
    QUrl tanwuandanchu1;
    QUrl tanwuandanchu2;
    QUrl chexiao;
    QUrl fanjihui;
    QUrl xuanzhong;
    QUrl seal1;
    QUrl seal2;
    QUrl seal3;
    QUrl pomodoroComplete;
    QUrl bubblePop;
    QUrl snowman;
    QUrl firecracker;
    QUrl chocolate;
    QUrl pomodoroPanelOpen;
    float volume = 0.8f;
    bool enableSound = true;

    std::array<std::unique_ptr<Platform::AudioClip>, EFFECT_COUNT> clips;
    std::vector<std::unique_ptr<Platform::AudioSource>> audioSources;
};

} // namespace DeepSeek
