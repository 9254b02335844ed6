// The music player's panel, labels, white-noise channels and the volume slider.
#include "host/Engine.h"
#include "music/AudioChannel.h"
#include "music/ClipBank.h"
#include "music/ClipNames.h"
#include "music/MusicLog.h"
#include "music/MusicPlayer.h"
#include "platform/AudioSource.h"
#include "ui/SceneLabels.h"
#include "ui/UIAnim.h"
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

namespace {
constexpr double RECORD_FRAME = 1.0 / 30; // the record turns as ambient motion, 30 times a second
}

// Each button gets a listener that calls one no-argument method through a member pointer, which is
// why the one-line White1Next style wrappers exist: StepWhite itself takes arguments and would not
// fit. A button that isn't set is skipped, so a scene may leave out controls.
void MusicPlayer::BindControls() {
    const auto bind = [this](Ui::Button* button, void (MusicPlayer::*operation)()) {
        if (button)
            button->AddListener(this, [this, operation] { (this->*operation)(); });
    };
    bind(playPauseButton, &MusicPlayer::TogglePlayPause);
    bind(nextButton, &MusicPlayer::PlayNextSong);
    bind(previousButton, &MusicPlayer::PlayPreviousSong);
    bind(musicButton, &MusicPlayer::OpenMusicPanel);
    bind(closeButton, &MusicPlayer::CloseMusicPanel);
    bind(white1PrevButton, &MusicPlayer::White1Prev);
    bind(white1NextButton, &MusicPlayer::White1Next);
    bind(white2PrevButton, &MusicPlayer::White2Prev);
    bind(white2NextButton, &MusicPlayer::White2Next);
    bind(bgmVolumeButton, &MusicPlayer::SelectBGMVolume);
    bind(white1VolumeButton, &MusicPlayer::SelectWhite1Volume);
    bind(white2VolumeButton, &MusicPlayer::SelectWhite2Volume);
    // The slider's signal also arrives for values set from code. OnVolumeSliderChanged tells the
    // two apart by settingSlider, so code must move the slider through SetSliderQuietly.
    if (volumeSlider)
        connect(volumeSlider, &Ui::Slider::valueChanged, this, &MusicPlayer::OnVolumeSliderChanged);
}

void MusicPlayer::ShowSongInfo() {
    // QList::value returns an empty URL for an index outside the list, so an empty song list does
    // not crash here.
    const QString name = Music::ClipBank::NameOf(musicClips.value(currentSongIndex));
    if (songNameText)
        songNameText->SetText(Music::ClipNames::Title(name));
    if (artistNameText)
        artistNameText->SetText(Music::ClipNames::Artist(name));
}

void MusicPlayer::ShowPlayPauseLabel() {
    // The label names what a press will do, not the present state: "暂停" while playing, "播放" while
    // stopped.
    if (Ui::Label* label = playPauseButton ? Ui::FirstLabelBelow(playPauseButton) : nullptr)
        label->SetText(isPlaying ? QStringLiteral("暂停") : QStringLiteral("播放"));
}

void MusicPlayer::ShowWhiteLabel(int channel) {
    Ui::Label* label = channel == 1 ? white1NameText : white2NameText;
    if (!label)
        return;
    const QList<QUrl>& list = WhiteList(channel);
    const int index = channel == 1 ? white1IndexValue : white2IndexValue;
    const QString fallback = channel == 1 ? QStringLiteral("White Noise 1") : QStringLiteral("White Noise 2");
    label->SetText(list.isEmpty() ? fallback
                                  : Music::ClipNames::WhiteNoiseLabel(
                                        Music::ClipBank::NameOf(list.value(index)), fallback));
}

void MusicPlayer::ShowPauseEffect(bool shown) {
    if (!pauseEffectObject)
        return;
    // A scene object is switched through its active state; a plain Qt Quick item has none, so its
    // visibility is set instead.
    if (auto* object = qobject_cast<Host::SceneObject*>(pauseEffectObject.data()))
        object->SetActive(shown);
    else
        pauseEffectObject->setVisible(shown);
}

// Takes an index the caller has already brought into range. The index is stored before the load is
// tried, so a clip that can't be loaded still becomes the channel's position and the next step
// goes on from there.
void MusicPlayer::SetWhiteClip(int channel, int index, bool play) {
    const QList<QUrl>& list = WhiteList(channel);
    if (list.isEmpty())
        return;
    (channel == 1 ? white1IndexValue : white2IndexValue) = index;
    Platform::AudioSource* source = WhiteSource(channel);
    if (!source)
        return;
    QString why;
    if (!Bank().Load(list.value(index), &why)) {
        // On failure the old clip is taken off as well. RestoreState asks whether a channel has a
        // clip before it starts or resumes it, so a channel without one stays silent. The log
        // counts from 1: index 0 is reported as item 1.
        source->Stop();
        source->SetClip(nullptr);
        qCWarning(lcMusic).noquote() << "MusicPlayer: 白噪音" << channel << "的第" << index + 1
                                     << "项无法播放（" + why << "）";
        return;
    }
    source->Stop();
    source->SetClip(Bank().Clip(list.value(index)));
    if (play)
        source->Play();
}

void MusicPlayer::StepWhite(int channel, int step) {
    const QList<QUrl>& list = WhiteList(channel);
    if (broken || list.isEmpty())
        return;
    const int current = channel == 1 ? white1IndexValue : white2IndexValue;
    const int index = Music::ClipNames::Wrap(current, step, int(list.size()));
    // While the user has paused, the new clip is put in place but stays silent.
    SetWhiteClip(channel, index, !userPaused);
    ShowWhiteLabel(channel);
    // The enum values double as channel numbers: White1 is 1 and White2 is 2, while BGM is 0 and
    // so matches no channel. Changing these values would break this test and the WhiteSource and
    // WhiteVolume calls that cast the track.
    if (int(selectedTrack) == channel)
        SelectWhiteVolume(channel);
    PrepareNextWhite(channel, index);
    // Stores just this index and does not call Save here, unlike a slider move.
    Host()->Settings().SetInt(channel == 1 ? KEY_WHITE1_INDEX : KEY_WHITE2_INDEX, index);
    Q_EMIT stateChanged();
}

void MusicPlayer::SelectBGMVolume() {
    selectedTrack = SelectedTrack::BGM;
    // The slider takes on the selected track's volume. Setting it quietly keeps the switch from
    // being taken for a user's move, which would write and save all three volumes. Without a song
    // channel it shows full volume.
    SetSliderQuietly(audioSource ? audioSource->Volume() : 1.0);
    ShowSongInfo();
    MarkSelectedTrack();
    Q_EMIT stateChanged();
}

void MusicPlayer::SelectWhiteVolume(int channel) {
    selectedTrack = channel == 1 ? SelectedTrack::White1 : SelectedTrack::White2;
    SetSliderQuietly(WhiteVolume(channel));
    ShowWhiteLabel(channel);
    MarkSelectedTrack();
    Q_EMIT stateChanged();
}

void MusicPlayer::OnVolumeSliderChanged(double value) {
    // The broken check has to come first, because audioSource is dereferenced below without a test
    // of its own.
    if (broken || settingSlider)
        return;
    const float v = float(value);
    if (selectedTrack == SelectedTrack::BGM)
        audioSource->SetVolume(v);
    else if (auto* source = WhiteSource(int(selectedTrack)))
        source->SetVolume(v);
    // One slider serves three tracks, so only the selected volume has changed, but all three are
    // written and saved at each move.
    auto& settings = Host()->Settings();
    settings.SetFloat(KEY_BGM_VOLUME, audioSource->Volume());
    qCInfo(lcMusic).noquote() << "[MusicPlayer] 保存BGM音量:" << audioSource->Volume();
    settings.SetFloat(KEY_WHITE1_VOLUME, WhiteVolume(1));
    qCInfo(lcMusic).noquote() << "[MusicPlayer] 保存白噪音1音量:" << WhiteVolume(1);
    settings.SetFloat(KEY_WHITE2_VOLUME, WhiteVolume(2));
    qCInfo(lcMusic).noquote() << "[MusicPlayer] 保存白噪音2音量:" << WhiteVolume(2);
    settings.Save();
}

void MusicPlayer::SetSliderQuietly(double value) {
    if (!volumeSlider)
        return;
    // The slider's look follows the value; the player's own change handler stays quiet.
    const QScopedValueRollback quiet(settingSlider, true);
    volumeSlider->SetValue(value);
}

void MusicPlayer::MarkSelectedTrack() {
    if (bgmVolumeButton)
        bgmVolumeButton->SetSelected(selectedTrack == SelectedTrack::BGM);
    if (white1VolumeButton)
        white1VolumeButton->SetSelected(selectedTrack == SelectedTrack::White1);
    if (white2VolumeButton)
        white2VolumeButton->SetSelected(selectedTrack == SelectedTrack::White2);
}

void MusicPlayer::SpinRecord() {
    // The record turns only while the player means to play and the channel really sounds, so it
    // stands still during a stall.
    if (!recordImage || !isPlaying || !audioSource->IsPlaying())
        return;
    spinElapsed += Host()->Clock().DeltaTime();
    // Time gathers until a thirtieth of a second has passed, and then all of it is used, so the
    // speed doesn't depend on the frame rate. At 0.01 s a frame the fourth frame reaches 0.04 s,
    // and 90 degrees a second gives a turn of 3.6 degrees.
    if (spinElapsed < RECORD_FRAME)
        return;
    // Clockwise: Qt's angles grow clockwise, since its y points down.
    recordAngle = std::fmod(recordAngle + rotationSpeed * spinElapsed, 360.0);
    spinElapsed = 0;
    recordImage->setRotation(recordAngle);
}

void MusicPlayer::OpenMusicPanel() {
    if (!musicPanel)
        return;
    // The panel is activated first, since both ways of closing it can leave it inactive.
    if (!musicPanel->IsActiveSelf())
        musicPanel->SetActive(true);
    // A slide-out leaves the panel at its offset, and one still running would switch the
    // panel off: the animator brings it back to where it rests instead.
    if (panelUIAnim && std::exchange(slidOut, false)) {
        StopSequence(fadeHandle);
        panelUIAnim->PlayIn();
        return;
    }
    if (!panelAlphaGroup)
        return;
    // A closing fade still under way must stop first; at its end it would deactivate the panel
    // that is being opened.
    StopSequence(fadeHandle);
    panelAlphaGroup->Set(0, true, true);
    fadeHandle = StartSequence(Fade(0, 1, fadeDuration));
}

void MusicPlayer::CloseMusicPanel() {
    if (!musicPanel)
        return;
    // The animator takes precedence over the fade. slidOut records that the panel was moved, so
    // that the next OpenMusicPanel slides it back in rather than fading it.
    if (panelUIAnim) {
        StopSequence(fadeHandle);
        panelUIAnim->PlayExitDownAndHide();
        slidOut = true;
        return;
    }
    if (!panelAlphaGroup) {
        musicPanel->SetActive(false);
        return;
    }
    StopSequence(fadeHandle);
    // Input is cut off at the start of the fade, so a panel that is fading out takes no more
    // clicks.
    panelAlphaGroup->SetInteractable(false);
    panelAlphaGroup->SetBlocksInput(false);
    // Starts from the present alpha: closing a panel that has only faded in to 0.4 goes from 0.4
    // down, without a jump to full.
    fadeHandle = StartSequence(Fade(panelAlphaGroup->Alpha(), 0, fadeDuration));
}

void MusicPlayer::OnPanelCloseAnimationEnd() {
    if (musicPanel)
        musicPanel->SetActive(false);
}

// Runs one step a frame on unscaled time, so the panel also fades when game time is slowed or
// stopped. With a duration of 0.25 and frames of 0.1 s, a fade in gives 0.4, 0.8 and then 1, the
// last one clamped from 1.2. A duration of zero skips the loop and goes straight to the end value.
Host::Sequence MusicPlayer::Fade(double from, double to, double duration) {
    if (!panelAlphaGroup)
        co_return;
    panelAlphaGroup->SetAlpha(from);
    double elapsed = 0;
    while (elapsed < duration) {
        elapsed += Host()->Clock().UnscaledDeltaTime();
        panelAlphaGroup->SetAlpha(from +
                                  (to - from) * std::clamp(elapsed / std::max(duration, 0.0001), 0.0, 1.0));
        co_await Host::Frames{1};
    }
    panelAlphaGroup->SetAlpha(to);
    // A target of zero marks a closing fade, and only that one deactivates the panel. It happens
    // after the last step, so the fade stays visible to its end.
    if (to <= 0 && musicPanel)
        musicPanel->SetActive(false);
    fadeHandle = 0;
}
