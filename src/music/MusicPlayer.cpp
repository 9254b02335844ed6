#include "music/MusicPlayer.h"
#include "host/Engine.h"
#include "music/AudioChannel.h"
#include "music/ClipBank.h"
#include "music/ClipNames.h"
#include "music/MusicLog.h"
#include "platform/AudioClip.h"
#include "platform/AudioEngine.h"
#include "platform/AudioSource.h"
#include "ui/UIAnim.h"
#include <cmath>

namespace {

struct SongChanged {
    using Type = MusicPlayer::OnSongChangedHandler;
};

/// A song that "ends" before it has sounded for this share of its length was cut off by
/// its device, not played out.
constexpr double MIN_PLAYED_SHARE = 0.5;

} // namespace

MusicPlayer::OnSongChangedHandler& MusicPlayer::OnSongChangedEvent() {
    return Host::StaticEvent<SongChanged>();
}

MusicPlayer::MusicPlayer(QObject* parent)
    : Host::Component(parent) {}

MusicPlayer::~MusicPlayer() = default;

void MusicPlayer::Awake() {
    audioSource = GetComponent<Music::AudioChannel>();
    if (!audioSource) {
        qCCritical(lcMusic) << "MusicPlayer: 需要在自身对象上放一个 AudioChannel 作为歌曲声道，已停用";
        broken = true;
        SetEnabled(false);
        return;
    }
    if (audioSource->loop) {
        qCWarning(lcMusic) << "MusicPlayer: 歌曲声道不能循环，否则一首歌永远不会结束；已关掉循环";
        audioSource->loop = false;
    }
    if (auto* source = audioSource->Source()) {
        source->SetLoop(false);
        source->SetOnEnd([self = QPointer(this)] {
            if (self)
                self->OnSongEnded();
        });
    }
    if (auto* audio = Host()->Service<Platform::AudioEngine>()) {
        whiteNoiseSource1 = std::make_unique<Platform::AudioSource>(*audio);
        whiteNoiseSource2 = std::make_unique<Platform::AudioSource>(*audio);
        for (auto* source : {whiteNoiseSource1.get(), whiteNoiseSource2.get()})
            source->SetLoop(true);
    }
    for (int channel : {1, 2})
        SetWhiteClip(channel, channel == 1 ? white1IndexValue : white2IndexValue, false);
}

void MusicPlayer::Start() {
    if (broken)
        return;
    startingUp = true;
    Q_EMIT stateChanged();
    BindControls();
    if (!musicClips.isEmpty()) {
        LoadSong(0, currentSongIndex);
        ShowSongInfo();
        userPaused = false;
    }
    if (musicPanel)
        panelUIAnim = musicPanel->GetComponent<UIAnim>();
    // The slider is set quietly here and below, so that no default is written over a
    // stored volume before that volume has been read.
    SetSliderQuietly(audioSource->Volume());
    audioSource->SetVolume(1);
    for (auto* source : {whiteNoiseSource1.get(), whiteNoiseSource2.get()})
        if (source)
            source->SetVolume(0.5f);
    ShowWhiteLabel(1);
    ShowWhiteLabel(2);
    for (auto* source : {whiteNoiseSource1.get(), whiteNoiseSource2.get()})
        if (source && source->Clip())
            source->Play();
    ShowPauseEffect(false);
    if (enableLazyLoading) {
        if (!musicClips.isEmpty())
            Bank().Load(musicClips.value(currentSongIndex));
        if (enableBackgroundPreload)
            StartSequence(BackgroundPreload());
    } else {
        Invoke("StartPreloadAllSongs", 0.5);
    }
    RestoreState();
    MarkSelectedTrack();
    startingUp = false;
    Q_EMIT stateChanged();
}

namespace {

/// A stored index when it is an integer within 0 .. count − 1.
std::optional<int> StoredIndex(const Platform::Settings& settings, const QString& key, int count) {
    if (!settings.HasKey(key))
        return std::nullopt;
    if (settings.TypeOf(key) != Platform::Settings::Type::Integer) {
        qCWarning(lcMusic).noquote() << "MusicPlayer:" << key << "不是整数，已忽略";
        return std::nullopt;
    }
    const int value = settings.GetInt(key);
    if (value < 0 || value >= count) {
        qCWarning(lcMusic).noquote() << "MusicPlayer:" << key << "=" << value << "超出列表（共" << count
                                     << "项），已忽略";
        return std::nullopt;
    }
    return value;
}

/// A stored volume when it is a number within 0 .. 1.
std::optional<float> StoredVolume(const Platform::Settings& settings, const QString& key) {
    if (!settings.HasKey(key))
        return std::nullopt;
    const auto type = settings.TypeOf(key);
    const double value = type == Platform::Settings::Type::Float     ? double(settings.GetFloat(key))
                         : type == Platform::Settings::Type::Integer ? double(settings.GetInt(key))
                                                                     : std::nan("");
    if (!std::isfinite(value) || value < 0 || value > 1) {
        qCWarning(lcMusic).noquote() << "MusicPlayer:" << key << "不是 0 到 1 之间的数，沿用默认音量";
        return std::nullopt;
    }
    return float(value);
}

} // namespace

void MusicPlayer::RestoreState() {
    const Platform::Settings& settings = Host()->Settings();
    if (auto index = StoredIndex(settings, KEY_CURRENT_SONG_INDEX, GetSongCount())) {
        const int previous = currentSongIndex;
        currentSongIndex = *index;
        LoadSong(currentSongIndex, previous);
        ShowSongInfo();
    }
    for (int channel : {1, 2}) {
        const QString& key = channel == 1 ? KEY_WHITE1_INDEX : KEY_WHITE2_INDEX;
        if (auto index = StoredIndex(settings, key, int(WhiteList(channel).size()))) {
            SetWhiteClip(channel, *index, false);
            ShowWhiteLabel(channel);
        }
    }
    if (settings.HasKey(KEY_USER_PAUSED)) {
        const int paused = settings.GetInt(KEY_USER_PAUSED, -1);
        if (paused != 0 && paused != 1)
            qCWarning(lcMusic).noquote() << "MusicPlayer:" << KEY_USER_PAUSED << "不是 0 或 1，按未暂停处理";
        userPaused = paused == 1;
    }
    if (auto v = StoredVolume(settings, KEY_BGM_VOLUME)) {
        audioSource->SetVolume(*v);
        qCInfo(lcMusic).noquote() << "[MusicPlayer] 加载BGM音量:" << *v;
    }
    for (int channel : {1, 2})
        if (auto v = StoredVolume(settings, channel == 1 ? KEY_WHITE1_VOLUME : KEY_WHITE2_VOLUME)) {
            if (auto* source = WhiteSource(channel))
                source->SetVolume(*v);
            qCInfo(lcMusic).noquote()
                << (channel == 1 ? "[MusicPlayer] 加载白噪音1音量:" : "[MusicPlayer] 加载白噪音2音量:") << *v;
        }
    SetSliderQuietly(selectedTrack == SelectedTrack::BGM ? audioSource->Volume()
                                                         : WhiteVolume(int(selectedTrack)));
    if (userPaused) {
        // The state a pause leaves: nothing sounds, and play brings back every channel with a clip.
        whiteNoise1WasPlaying = whiteNoiseSource1 && whiteNoiseSource1->Clip();
        whiteNoise2WasPlaying = whiteNoiseSource2 && whiteNoiseSource2->Clip();
        if (auto* source = audioSource->Source())
            source->Pause();
        for (auto* source : {whiteNoiseSource1.get(), whiteNoiseSource2.get()})
            if (source)
                source->Pause();
        isPlaying = false;
        ShowPlayPauseLabel();
        ShowPauseEffect(true);
        Q_EMIT stateChanged();
    } else {
        PlaySong();
        for (auto* source : {whiteNoiseSource1.get(), whiteNoiseSource2.get()})
            if (source && source->Clip() && !source->IsPlaying())
                source->Play();
    }
    qCInfo(lcMusic) << "MusicPlayer: 已加载保存的音乐状态";
}

bool MusicPlayer::LoadSong(int index, int previous) {
    if (index < 0 || index >= musicClips.size())
        return false;
    const QUrl& url = musicClips.at(index);
    QString why;
    if (!Bank().Load(url, &why)) {
        FailSong(index, why);
        return false;
    }
    Platform::AudioSource* source = audioSource->Source();
    if (source) {
        source->Stop();
        source->SetClip(Bank().Clip(url));
        source->SetTime(0);
    }
    playedSeconds = 0;
    stalledFrames = 0;
    if (userPaused || held || !source) {
        if (source)
            source->Stop();
        isPlaying = false;
    } else {
        source->Play();
        isPlaying = true;
    }
    ShowPlayPauseLabel();
    PrepareNextSong(index);
    Q_EMIT stateChanged();
    OnSongChangedEvent().Raise(previous, index, GetSongName(index));
    return true;
}

void MusicPlayer::FailSong(int index, const QString& why) {
    if (auto* source = audioSource->Source()) {
        source->Stop();
        source->SetClip(nullptr);
    }
    isPlaying = false;
    ShowPlayPauseLabel();
    Q_EMIT stateChanged();
    qCWarning(lcMusic).noquote() << "MusicPlayer: 第" << index + 1 << "首"
                                 << Music::ClipBank::NameOf(musicClips.value(index))
                                 << "无法播放（" + why + "），已停止";
}

void MusicPlayer::ChangeSong(int index) {
    const int previous = currentSongIndex;
    currentSongIndex = index;
    const bool loaded = LoadSong(index, previous);
    if (loaded && !userPaused && !held)
        PlaySong();
    ShowSongInfo();
    WriteIndexAndPaused();
}

void MusicPlayer::PlayNextSong() {
    if (broken || musicClips.isEmpty())
        return;
    ChangeSong(Music::ClipNames::Wrap(currentSongIndex, 1, GetSongCount()));
}

void MusicPlayer::PlayPreviousSong() {
    if (broken || musicClips.isEmpty())
        return;
    ChangeSong(Music::ClipNames::Wrap(currentSongIndex, -1, GetSongCount()));
}

void MusicPlayer::SetCurrentSongIndex(int index) {
    if (broken || index < 0 || index >= musicClips.size())
        return;
    ChangeSong(index);
}

void MusicPlayer::TogglePlayPause() {
    if (isPlaying)
        PauseSong();
    else
        PlaySong();
}

void MusicPlayer::PlaySong() {
    if (broken || musicClips.isEmpty())
        return;
    held = resumeOnRelease = false; // the user's play ends another component's hold
    userPaused = false;
    Platform::AudioSource* source = audioSource->Source();
    if (!source || !source->Clip()) {
        // The song failed before, or never loaded: try it again (a failure logs and stops).
        LoadSong(currentSongIndex, currentSongIndex);
    } else {
        if (source->IsPaused())
            source->Resume();
        else if (!source->IsPlaying())
            source->Play();
        isPlaying = true;
        stalledFrames = 0;
    }
    ShowPlayPauseLabel();
    if (whiteNoise1WasPlaying && whiteNoiseSource1 && whiteNoiseSource1->Clip())
        whiteNoiseSource1->IsPaused() ? whiteNoiseSource1->Resume() : whiteNoiseSource1->Play();
    if (whiteNoise2WasPlaying && whiteNoiseSource2 && whiteNoiseSource2->Clip())
        whiteNoiseSource2->IsPaused() ? whiteNoiseSource2->Resume() : whiteNoiseSource2->Play();
    ShowPauseEffect(false);
    WriteIndexAndPaused();
    Q_EMIT stateChanged();
}

void MusicPlayer::PauseSong() {
    if (broken)
        return;
    whiteNoise1WasPlaying = whiteNoiseSource1 && whiteNoiseSource1->IsPlaying();
    whiteNoise2WasPlaying = whiteNoiseSource2 && whiteNoiseSource2->IsPlaying();
    if (auto* source = audioSource->Source())
        source->Pause();
    isPlaying = false;
    userPaused = true;
    held = resumeOnRelease = false;
    ShowPlayPauseLabel();
    for (auto* source : {whiteNoiseSource1.get(), whiteNoiseSource2.get()})
        if (source && source->IsPlaying())
            source->Pause();
    ShowPauseEffect(true);
    WriteIndexAndPaused();
    Q_EMIT stateChanged();
}

void MusicPlayer::StopSong() {
    if (broken)
        return;
    if (auto* source = audioSource->Source())
        source->Stop();
    isPlaying = false;
    ShowPlayPauseLabel();
    Q_EMIT stateChanged();
}

void MusicPlayer::Hold() {
    if (broken || held)
        return;
    held = true;
    resumeOnRelease = isPlaying;
    if (isPlaying) {
        if (auto* source = audioSource->Source())
            source->Pause();
        isPlaying = false;
        ShowPlayPauseLabel();
    }
    Q_EMIT stateChanged();
}

void MusicPlayer::Release() {
    if (broken || !held)
        return;
    held = false;
    Platform::AudioSource* source = audioSource->Source();
    if (std::exchange(resumeOnRelease, false) && !userPaused && source && source->Clip()) {
        if (source->IsPaused())
            source->Resume();
        else
            source->Play(); // the song changed during the hold: the new one from its start
        isPlaying = true;
        stalledFrames = 0;
        ShowPlayPauseLabel();
    }
    Q_EMIT stateChanged();
}

void MusicPlayer::OnSongEnded() {
    if (broken || !isPlaying)
        return;
    const Platform::AudioSource* source = audioSource->Source();
    const double length = source && source->Clip() ? source->Clip()->Length() : 0;
    if (playedSeconds < MIN_PLAYED_SHARE * length) {
        qCWarning(lcMusic).noquote() << "MusicPlayer: 歌曲声道在第" << currentSongIndex + 1
                                     << "首播完之前停了（音频设备停止？），已停止";
        StopSong();
        return;
    }
    PlayNextSong();
}

void MusicPlayer::Update() {
    if (broken)
        return;
    if (isPlaying) {
        if (audioSource->IsPlaying()) {
            stalledFrames = 0;
            playedSeconds += Host()->Clock().UnscaledDeltaTime();
        } else if (++stalledFrames >= 2) {
            // The end of a clip is reported between two frames; a channel still silent at
            // the second frame stopped for another reason.
            qCWarning(lcMusic).noquote()
                << "MusicPlayer: 歌曲声道没有播完就不响了（第" << currentSongIndex + 1 << "首），已停止";
            StopSong();
        }
    }
    SpinRecord();
}

void MusicPlayer::WriteIndexAndPaused() {
    auto& settings = Host()->Settings();
    settings.SetInt(KEY_CURRENT_SONG_INDEX, currentSongIndex);
    settings.SetInt(KEY_USER_PAUSED, userPaused ? 1 : 0);
}

void MusicPlayer::SaveAllState() {
    if (broken || !Host())
        return;
    auto& settings = Host()->Settings();
    settings.SetInt(KEY_CURRENT_SONG_INDEX, currentSongIndex);
    settings.SetInt(KEY_WHITE1_INDEX, white1IndexValue);
    settings.SetInt(KEY_WHITE2_INDEX, white2IndexValue);
    settings.SetInt(KEY_USER_PAUSED, userPaused ? 1 : 0);
    settings.SetFloat(KEY_BGM_VOLUME, audioSource->Volume());
    settings.SetFloat(KEY_WHITE1_VOLUME, WhiteVolume(1));
    settings.SetFloat(KEY_WHITE2_VOLUME, WhiteVolume(2));
    settings.Save();
    qCInfo(lcMusic) << "MusicPlayer: 已保存所有状态";
}

void MusicPlayer::ClearSavedState() {
    auto& settings = Host()->Settings();
    for (const QString* key : {&KEY_CURRENT_SONG_INDEX, &KEY_WHITE1_INDEX, &KEY_WHITE2_INDEX,
                               &KEY_USER_PAUSED, &KEY_BGM_VOLUME, &KEY_WHITE1_VOLUME, &KEY_WHITE2_VOLUME})
        settings.DeleteKey(*key);
    settings.Save();
    qCInfo(lcMusic) << "MusicPlayer: 已清除保存的状态数据";
}

void MusicPlayer::OnApplicationQuit() {
    SaveAllState();
}

void MusicPlayer::OnDestroy() {
    if (audioSource)
        if (auto* source = audioSource->Source())
            source->SetOnEnd({});
    SaveAllState();
}

QString MusicPlayer::GetSongName(int index) const {
    if (index < 0 || index >= musicClips.size())
        return {};
    return Music::ClipNames::Title(Music::ClipBank::NameOf(musicClips.at(index)));
}

float MusicPlayer::WhiteVolume(int channel) const {
    const Platform::AudioSource* source = WhiteSource(channel);
    return source ? source->Volume() : 0.0f;
}

Platform::AudioSource* MusicPlayer::WhiteSource(int channel) const {
    return channel == 1 ? whiteNoiseSource1.get() : whiteNoiseSource2.get();
}
