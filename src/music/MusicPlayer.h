#pragma once
#include "host/Component.h"
#include "host/Event.h"
#include "host/SceneObject.h"
#include "music/AudioChannel.h"
#include "ui/Button.h"
#include "ui/GroupAlpha.h"
#include "ui/Label.h"
#include "ui/Slider.h"
#include "ui/UIAnim.h"
#include <QList>
#include <QPointer>
#include <QUrl>
#include <memory>

namespace Platform {
class AudioSource;
}
namespace Music {
class ClipBank;
}

/// The music player of the main screen: the songs one after another on the song channel (an
/// `AudioChannel` on the player's own object, never looping), and two white-noise channels
/// that loop one clip each, with one slider for the three volumes. The song, both clips, the
/// paused flag and the volumes are kept under the seven "MusicPlayer_" keys.
///
/// A song moves on only when the audio layer reports that the channel played its clip to
/// the end. A channel that stops or pauses for another reason is no end: a clip that can't
/// be loaded, an empty entry or a channel that stops without ending leaves the player
/// stopped on that song ("播放"), with one log line. `Hold` and `Release` let another
/// component (the focus timer) pause the songs and resume them where they were, without
/// touching what is stored.
///
/// `OnSongChangedEvent` (previous index, index just loaded, title) is raised at every load
/// of a song, the loads of the start included; `startingUp` is true during those.
/// `white1Index` and `white2Index` are the clips the two channels hold, playing or not.
class MusicPlayer : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QUrl> musicClips MEMBER musicClips NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* musicPanel MEMBER musicPanel NOTIFY changed)
    Q_PROPERTY(Ui::GroupAlpha* panelAlphaGroup MEMBER panelAlphaGroup NOTIFY changed)
    Q_PROPERTY(double fadeDuration MEMBER fadeDuration NOTIFY changed)
    Q_PROPERTY(QQuickItem* recordImage MEMBER recordImage NOTIFY changed)
    Q_PROPERTY(Ui::Label* songNameText MEMBER songNameText NOTIFY changed)
    Q_PROPERTY(Ui::Label* artistNameText MEMBER artistNameText NOTIFY changed)
    Q_PROPERTY(Ui::Label* white1NameText MEMBER white1NameText NOTIFY changed)
    Q_PROPERTY(Ui::Label* white2NameText MEMBER white2NameText NOTIFY changed)
    Q_PROPERTY(QQuickItem* pauseEffectObject MEMBER pauseEffectObject NOTIFY changed)
    Q_PROPERTY(Ui::Button* playPauseButton MEMBER playPauseButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* nextButton MEMBER nextButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* previousButton MEMBER previousButton NOTIFY changed)
    Q_PROPERTY(QList<QUrl> whiteNoiseClips1 MEMBER whiteNoiseClips1 NOTIFY changed)
    Q_PROPERTY(QList<QUrl> whiteNoiseClips2 MEMBER whiteNoiseClips2 NOTIFY changed)
    Q_PROPERTY(Ui::Button* white1PrevButton MEMBER white1PrevButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* white1NextButton MEMBER white1NextButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* white2PrevButton MEMBER white2PrevButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* white2NextButton MEMBER white2NextButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* bgmVolumeButton MEMBER bgmVolumeButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* white1VolumeButton MEMBER white1VolumeButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* white2VolumeButton MEMBER white2VolumeButton NOTIFY changed)
    Q_PROPERTY(Ui::Slider* volumeSlider MEMBER volumeSlider NOTIFY changed)
    Q_PROPERTY(Ui::Button* musicButton MEMBER musicButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* closeButton MEMBER closeButton NOTIFY changed)
    Q_PROPERTY(double rotationSpeed MEMBER rotationSpeed NOTIFY changed)
    Q_PROPERTY(bool enableLazyLoading MEMBER enableLazyLoading NOTIFY changed)
    Q_PROPERTY(bool enableBackgroundPreload MEMBER enableBackgroundPreload NOTIFY changed)
    Q_PROPERTY(int currentSongIndex READ GetCurrentSongIndex NOTIFY stateChanged)
    Q_PROPERTY(bool isPlaying READ IsPlaying NOTIFY stateChanged)
    Q_PROPERTY(bool userPaused READ IsUserPaused NOTIFY stateChanged)
    Q_PROPERTY(bool held READ IsHeld NOTIFY stateChanged)
    Q_PROPERTY(int white1Index READ white1Index NOTIFY stateChanged)
    Q_PROPERTY(int white2Index READ white2Index NOTIFY stateChanged)
    Q_PROPERTY(SelectedTrack selectedTrack READ Track NOTIFY stateChanged)
    Q_PROPERTY(bool startingUp READ IsStartingUp NOTIFY stateChanged)

public:
    enum class SelectedTrack { BGM = 0, White1 = 1, White2 = 2 };
    Q_ENUM(SelectedTrack)

    static inline const QString KEY_CURRENT_SONG_INDEX = QStringLiteral("MusicPlayer_CurrentSongIndex");
    static inline const QString KEY_WHITE1_INDEX = QStringLiteral("MusicPlayer_White1Index");
    static inline const QString KEY_WHITE2_INDEX = QStringLiteral("MusicPlayer_White2Index");
    static inline const QString KEY_USER_PAUSED = QStringLiteral("MusicPlayer_UserPaused");
    static inline const QString KEY_BGM_VOLUME = QStringLiteral("MusicPlayer_BGMVolume");
    static inline const QString KEY_WHITE1_VOLUME = QStringLiteral("MusicPlayer_White1Volume");
    static inline const QString KEY_WHITE2_VOLUME = QStringLiteral("MusicPlayer_White2Volume");

    /// (previousSongIndex, currentSongIndex, songName); handlers may come and go from any thread.
    using OnSongChangedHandler = Host::Event<int, int, QString>;
    static OnSongChangedHandler& OnSongChangedEvent();

    explicit MusicPlayer(QObject* parent = nullptr);
    ~MusicPlayer() override;

    // Songs.
    Q_INVOKABLE void TogglePlayPause();
    Q_INVOKABLE void PlaySong();
    Q_INVOKABLE void PauseSong();
    Q_INVOKABLE void StopSong();
    Q_INVOKABLE void PlayNextSong();
    Q_INVOKABLE void PlayPreviousSong();
    Q_INVOKABLE void SetCurrentSongIndex(int index);
    /// Pauses the songs for another component; nothing when already held.
    Q_INVOKABLE void Hold();
    /// Ends a hold: songs that played when it began go on where they were.
    Q_INVOKABLE void Release();

    // White noise and the slider.
    Q_INVOKABLE void White1Next() { StepWhite(1, 1); }
    Q_INVOKABLE void White1Prev() { StepWhite(1, -1); }
    Q_INVOKABLE void White2Next() { StepWhite(2, 1); }
    Q_INVOKABLE void White2Prev() { StepWhite(2, -1); }
    Q_INVOKABLE void SelectBGMVolume();
    Q_INVOKABLE void SelectWhite1Volume() { SelectWhiteVolume(1); }
    Q_INVOKABLE void SelectWhite2Volume() { SelectWhiteVolume(2); }
    Q_INVOKABLE void OnVolumeSliderChanged(double value);

    // The panel.
    Q_INVOKABLE void OpenMusicPanel();
    Q_INVOKABLE void CloseMusicPanel();
    Q_INVOKABLE void OnPanelCloseAnimationEnd();

    // Stored state.
    Q_INVOKABLE void SaveAllState();
    Q_INVOKABLE void ClearSavedState();

    // Clip data.
    Q_INVOKABLE void PreloadAllSongs();
    Q_INVOKABLE void StartPreloadAllSongs();
    Q_INVOKABLE void PreloadAllAudio(int clipsPerFrame);
    QString GetPreloadStatusText() const;
    bool IsPreloading() const { return preloading; }
    float PreloadProgress() const { return preloadProgress; }
    int PreloadedCount() const { return preloadedCount; }
    bool IsPreloadComplete() const { return preloadComplete; }

    QString GetSongName(int index) const;
    QString GetCurrentSongName() const { return GetSongName(currentSongIndex); }
    int GetSongCount() const { return int(musicClips.size()); }
    int GetCurrentSongIndex() const { return currentSongIndex; }
    bool IsPlaying() const { return isPlaying; }
    bool IsUserPaused() const { return userPaused; }
    bool IsHeld() const { return held; }
    bool IsStartingUp() const { return startingUp; }
    int white1Index() const { return white1IndexValue; }
    int white2Index() const { return white2IndexValue; }
    SelectedTrack Track() const { return selectedTrack; }
    float WhiteVolume(int channel) const;
    Platform::AudioSource* WhiteSource(int channel) const;
    Music::AudioChannel* SongChannel() const { return audioSource; }

    QList<QUrl> musicClips;
    QPointer<Host::SceneObject> musicPanel;
    QPointer<Ui::GroupAlpha> panelAlphaGroup;
    double fadeDuration = 0.25;
    QPointer<QQuickItem> recordImage;
    QPointer<Ui::Label> songNameText, artistNameText, white1NameText, white2NameText;
    QPointer<QQuickItem> pauseEffectObject;
    QPointer<Ui::Button> playPauseButton, nextButton, previousButton;
    QList<QUrl> whiteNoiseClips1, whiteNoiseClips2;
    QPointer<Ui::Button> white1PrevButton, white1NextButton, white2PrevButton, white2NextButton;
    QPointer<Ui::Button> bgmVolumeButton, white1VolumeButton, white2VolumeButton;
    QPointer<Ui::Slider> volumeSlider;
    QPointer<Ui::Button> musicButton, closeButton;
    double rotationSpeed = 90;
    bool enableLazyLoading = true;
    bool enableBackgroundPreload = true;

Q_SIGNALS:
    void changed();
    void stateChanged();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // Songs (MusicPlayer.cpp).
    void RestoreState();
    bool LoadSong(int index, int previous);
    void FailSong(int index, const QString& why);
    void ChangeSong(int index);
    void OnSongEnded();
    void WriteIndexAndPaused();
    // Controls (MusicPlayerControls.cpp).
    void BindControls();
    void ShowSongInfo();
    void ShowPlayPauseLabel();
    void ShowWhiteLabel(int channel);
    void ShowPauseEffect(bool shown);
    void SetWhiteClip(int channel, int index, bool play);
    void StepWhite(int channel, int step);
    void SelectWhiteVolume(int channel);
    void SetSliderQuietly(double value);
    void MarkSelectedTrack();
    void SpinRecord();
    Host::Sequence Fade(double from, double to, double duration);
    // Clip data (MusicPlayerPreload.cpp).
    QList<QUrl>& WhiteList(int channel) { return channel == 1 ? whiteNoiseClips1 : whiteNoiseClips2; }
    const QList<QUrl>& WhiteList(int channel) const {
        return channel == 1 ? whiteNoiseClips1 : whiteNoiseClips2;
    }
    Music::ClipBank& Bank() const;
    void PrepareNextSong(int current);
    void PrepareNextWhite(int channel, int current);
    Host::Sequence PrepareNextSongSequence(int next);
    Host::Sequence PrepareNextWhiteSequence(int channel, int next);
    Host::Sequence BackgroundPreload();
    Host::Sequence AllSongsSequence();
    Host::Sequence AllWhiteNoiseSequence();
    Host::Sequence BulkPreload(int clipsPerFrame);
    Host::Sequence BulkList(QList<QUrl> clips, QString category, int clipsPerFrame);
    void ReportPreload(int count);

    QPointer<Music::AudioChannel> audioSource;
    std::unique_ptr<Platform::AudioSource> whiteNoiseSource1, whiteNoiseSource2;
    int currentSongIndex = 0;
    bool isPlaying = false;
    bool userPaused = false;
    bool whiteNoise1WasPlaying = false, whiteNoise2WasPlaying = false;
    QPointer<UIAnim> panelUIAnim;
    int white1IndexValue = 0, white2IndexValue = 0;
    int preloadSongIndex = -1;
    bool isPreloading = false;
    int preloadWhite1Index = -1, preloadWhite2Index = -1;
    bool isPreloadingWhite1 = false, isPreloadingWhite2 = false;
    SelectedTrack selectedTrack = SelectedTrack::BGM;
    Host::SequenceHandle fadeHandle = 0;
    bool preloading = false, preloadComplete = false;
    float preloadProgress = 0;
    int preloadedCount = 0, preloadTotal = 0;

    bool broken = false;     // no song channel: the player does nothing
    bool startingUp = false; // the loads of the start are under way
    bool held = false, resumeOnRelease = false;
    bool settingSlider = false; // the slider is being set from code
    bool slidOut = false;       // the panel's animator moved it off its resting place
    int stalledFrames = 0;      // frames the channel has been silent while a song should play
    double playedSeconds = 0;   // how long the current song has sounded
    double spinElapsed = 0;     // time since the record was last turned
    double recordAngle = 0;
    QString lastFailure; // the song and reason last logged as unplayable
};
