/*
 * Plays a song list through the AudioChannel on the same object, beside two looping white-noise
 * sources of its own. Awake sets up the sources; Start loads the first song and then calls
 * RestoreState. Next, previous and direct choice go through ChangeSong to LoadSong, which plays
 * the song, leaves it silent or hands over to FailSong. isPlaying says what the player means to
 * do, and Update compares it with what the channel really does. userPaused records the user's
 * pause and held another component's; either keeps a newly loaded song silent.
 */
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
        // The source may have been made before loop was cleared, and AudioChannel copies loop only
        // when it makes the source, so it is set here as well.
        source->SetLoop(false);
        // The QPointer covers an end reported by the channel after this player has gone.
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

// A bad index leaves the present song alone, while a failed load goes to FailSong, which stops it.
// previous is only passed on to the song-changed event; setting currentSongIndex is the caller's
// job.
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
        source->Stop(); // the next play starts the clip from its beginning
        source->SetClip(Bank().Clip(url));
    }
    playedSeconds = 0;
    stalledFrames = 0;
    lastFailure.clear();
    // While paused or held, the new clip is set but stays silent; PlaySong or Release starts it
    // later.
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
    // Raised last, when isPlaying and the label already fit the new song. It is also raised when
    // previous equals index, as on a retry from PlaySong.
    OnSongChangedEvent().Raise(previous, index, GetSongName(index));
    return true;
}

void MusicPlayer::FailSong(int index, const QString& why) {
    if (auto* source = audioSource->Source()) {
        source->Stop();
        // With no clip on the source, the next PlaySong goes through LoadSong and so tries the
        // file again.
        source->SetClip(nullptr);
    }
    isPlaying = false;
    ShowPlayPauseLabel();
    Q_EMIT stateChanged();
    const QString failure = QString::number(index) + u' ' + why;
    // exchange stores the new failure and gives back the old one. A song that fails twice for one
    // reason is logged once; another song, another reason or a successful load in between makes it
    // log again.
    if (std::exchange(lastFailure, failure) == failure)
        return; // the same song failing the same way again says nothing new
    qCWarning(lcMusic).noquote() << "MusicPlayer: 第" << index + 1 << "首"
                                 << Music::ClipBank::NameOf(musicClips.value(index))
                                 << "无法播放（" + why + "），已停止";
}

void MusicPlayer::ChangeSong(int index) {
    const int previous = currentSongIndex;
    // The index moves even when the load then fails, so next and previous go on from the failed
    // song instead of sticking before it.
    currentSongIndex = index;
    const bool loaded = LoadSong(index, previous);
    // PlaySong clears userPaused and held, so without this check choosing a song while paused
    // would start it.
    if (loaded && !userPaused && !held)
        PlaySong();
    ShowSongInfo();
    WriteIndexAndPaused();
}

void MusicPlayer::PlayNextSong() {
    if (broken || musicClips.isEmpty())
        return;
    // With three songs, index 2 wraps to 0; with a single song the index stays 0 and that song
    // starts over.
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
    // This and held must be cleared before LoadSong below, which keeps a song silent while either
    // is set.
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
    // Taken before the sources are paused below; read afterwards, both would be false and PlaySong
    // wouldn't bring the noise back.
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

// Unlike PauseSong, this leaves userPaused and the white noise alone, so the next song chosen
// plays at once unless a pause or hold is in force.
void MusicPlayer::StopSong() {
    if (broken)
        return;
    if (auto* source = audioSource->Source())
        source->Stop();
    isPlaying = false;
    ShowPlayPauseLabel();
    Q_EMIT stateChanged();
}

// userPaused isn't touched, so that Release can tell a hold from the user's own pause, and the
// white noise plays on. A second Hold returns early, as it would otherwise overwrite
// resumeOnRelease with false.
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
    // A hold that began with the song silent leaves it silent, and so does a failed load during
    // the hold, which takes the clip off the source.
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
    // For a song of 200 seconds the limit is 100: an end after 60 stops the player, one after 150
    // goes on to the next song. Without this test, a device that cuts every song short would run
    // the player through the list. A missing clip counts as length 0, which passes.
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
            // Unscaled time, so that a change of the engine's time scale doesn't distort the share
            // played.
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

QString MusicPlayer::GetSongName(int index) const {
    if (index < 0 || index >= musicClips.size())
        return {};
    // For a file named "Dawn - Band.ogg" the clip name is "Dawn - Band" and the result "Dawn".
    return Music::ClipNames::Title(Music::ClipBank::NameOf(musicClips.at(index)));
}

float MusicPlayer::WhiteVolume(int channel) const {
    const Platform::AudioSource* source = WhiteSource(channel);
    return source ? source->Volume() : 0.0f;
}

// Any channel other than 1 gives the second source. The result is null when Awake found no audio
// engine, so callers must check it.
Platform::AudioSource* MusicPlayer::WhiteSource(int channel) const {
    return channel == 1 ? whiteNoiseSource1.get() : whiteNoiseSource2.get();
}
