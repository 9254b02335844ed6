// The music player's stored state: the seven keys read at start, written by the commands,
// by every slider move and in full at quit.
#include "host/Engine.h"
#include "music/AudioChannel.h"
#include "music/MusicLog.h"
#include "music/MusicPlayer.h"
#include "platform/AudioSource.h"
#include <cmath>
#include <optional>

namespace {

/// A stored index when it is an integer within 0 .. count − 1.
std::optional<int> StoredIndex(const Platform::Settings& settings, const QString& key, int count) {
    // A missing key is normal on a first run and passes without a log line; a value that is
    // present but unusable is logged. Either way the caller keeps what it had.
    if (!settings.HasKey(key))
        return std::nullopt;
    if (settings.TypeOf(key) != Platform::Settings::Type::Integer) {
        qCWarning(lcMusic).noquote() << "MusicPlayer:" << key << "不是整数，已忽略";
        return std::nullopt;
    }
    const int value = settings.GetInt(key);
    // With five entries 4 is accepted and 5 is not. An empty list rejects every index, so callers
    // need no check of their own.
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
    // A whole number is accepted too, so a stored integer 1 means full volume. Other types become
    // NaN, which the finite test below turns away together with infinities.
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

// Puts everything in place silently and starts sound only at the end, once the paused flag and the
// volumes are known. Starting earlier could play a moment of sound for a paused player, or at the
// wrong volume. Each key stands alone: a bad one is skipped and the others still apply.
void MusicPlayer::RestoreState() {
    const Platform::Settings& settings = Host()->Settings();
    if (auto index = StoredIndex(settings, KEY_CURRENT_SONG_INDEX, GetSongCount())) {
        // The old index is kept because LoadSong takes both the new and the previous one.
        const int previous = currentSongIndex;
        currentSongIndex = *index;
        LoadSong(currentSongIndex, previous);
        ShowSongInfo();
    }
    for (int channel : {1, 2}) {
        const QString& key = channel == 1 ? KEY_WHITE1_INDEX : KEY_WHITE2_INDEX;
        if (auto index = StoredIndex(settings, key, int(WhiteList(channel).size()))) {
            // Loads without playing, whatever the paused flag will turn out to be; the end of this
            // method decides that.
            SetWhiteClip(channel, *index, false);
            ShowWhiteLabel(channel);
        }
    }
    if (settings.HasKey(KEY_USER_PAUSED)) {
        const int paused = settings.GetInt(KEY_USER_PAUSED, -1);
        if (paused != 0 && paused != 1)
            qCWarning(lcMusic).noquote() << "MusicPlayer:" << KEY_USER_PAUSED << "不是 0 或 1，按未暂停处理";
        // Only a stored 1 means paused. With no key at all the flag keeps its present value.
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
    // Set quietly, because a value that looked like a user's move would write all the volumes
    // straight back to the settings.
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
        // Channels that already sound are left alone, and those without a clip are passed over.
        for (auto* source : {whiteNoiseSource1.get(), whiteNoiseSource2.get()})
            if (source && source->Clip() && !source->IsPlaying())
                source->Play();
    }
    qCInfo(lcMusic) << "MusicPlayer: 已加载保存的音乐状态";
}

// Writes only the two values that song commands change and does not call Save itself.
void MusicPlayer::WriteIndexAndPaused() {
    auto& settings = Host()->Settings();
    settings.SetInt(KEY_CURRENT_SONG_INDEX, currentSongIndex);
    settings.SetInt(KEY_USER_PAUSED, userPaused ? 1 : 0);
}

void MusicPlayer::SaveAllState() {
    // A broken player has no song channel to read a volume from, and without a host there are no
    // settings to write to.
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
    // All seven values are set before the single Save, so they are saved together.
    settings.Save();
    qCInfo(lcMusic) << "MusicPlayer: 已保存所有状态";
}

void MusicPlayer::ClearSavedState() {
    auto& settings = Host()->Settings();
    // These are the same seven keys SaveAllState writes; a new stored value has to be added in
    // both places. The running player keeps its state, so a later save, such as the one at quit,
    // stores the values again.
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
    // The end callback is removed first, so the source can't report a finished song to a player
    // that is going away. The save then still reads the volumes from the channels.
    SaveAllState();
}
