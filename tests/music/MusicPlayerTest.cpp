/*
 * Drives a music player through its public calls, its slider and stored settings, and checks
 * songs, white noise, labels, events and log lines together. Most tests use the Player fixture;
 * those that need values or songs in place before the start, or two runs, build a PlayerRun
 * themselves. Settings have to be written before Start, which reads them. After it, Step lets the
 * short tones play, so a few tenths of a second are enough to reach the end of a song.
 */
#include "MusicFixture.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "support/RowName.h"
#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using MusicTest::LogCapture;
using MusicTest::PlayerRun;
using Event = std::tuple<int, int, QString, bool>;

// The order matters: the directory exists before the run writes its tones, and the log is
// installed before the run is built. In reverse, the run ends while both are still there.
struct Player : ::testing::Test {
    QTemporaryDir clips;
    LogCapture log;
    PlayerRun run{clips};
    Platform::Settings& Settings() { return (*run.engine)->Settings(); }
};

TEST_F(Player, AStartWithAStoredSongRaisesSongZeroThenTheStoredSongBothMarkedAsStartUp) {
    Settings().SetInt(MusicPlayer::KEY_CURRENT_SONG_INDEX, 3);
    run.Start();
    // Both events give 0 as the previous index: song 0 is loaded first, and the stored song 3
    // replaces it.
    EXPECT_EQ(run.events, (std::vector<Event>{{0, 0, "晨光", true}, {0, 3, "云", true}}));
    EXPECT_FALSE(run.player->IsStartingUp());
    EXPECT_EQ(run.player->GetCurrentSongIndex(), 3);
    EXPECT_TRUE(run.player->IsPlaying());
    EXPECT_TRUE(run.Song()->IsPlaying());
    // The button names what a press will do, so it reads 暂停 while music plays and 播放 while it does
    // not.
    EXPECT_EQ(run.PlayLabel(), "暂停");
    EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join('\n').toStdString();
}

// The variant keeps the type under which the value is stored, since a value of the wrong type is
// one of the cases.
struct BadValueRow {
    const char* name;
    const char* key;
    std::variant<int, float, QString> value;
};
VELMORA_ROW_PRINTS_ITS_NAME(BadValueRow)

struct BadStoredValue : ::testing::TestWithParam<BadValueRow> {};

// Builds its own run because the bad value must be stored before the start. Each row is then held
// to the same defaults: song 0 playing, both white-noise indices 0, and volumes of 1.0 for the
// songs and 0.5 for each white noise.
TEST_P(BadStoredValue, IsIgnoredWithAWarningAndNeitherStopsNorOverwritesAnything) {
    const BadValueRow& row = GetParam();
    QTemporaryDir clips;
    LogCapture log;
    PlayerRun run(clips);
    auto& settings = (*run.engine)->Settings();
    const QString key = QString::fromLatin1(row.key);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>)
                settings.SetInt(key, v);
            else if constexpr (std::is_same_v<T, float>)
                settings.SetFloat(key, v);
            else
                settings.SetString(key, v);
        },
        row.value);
    run.Start();
    EXPECT_EQ(run.player->GetCurrentSongIndex(), 0);
    EXPECT_TRUE(run.player->IsPlaying());
    EXPECT_FALSE(run.player->IsUserPaused());
    EXPECT_EQ(run.player->white1Index(), 0);
    EXPECT_EQ(run.player->white2Index(), 0);
    EXPECT_FLOAT_EQ(run.channel->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(run.player->WhiteVolume(1), 0.5f);
    EXPECT_FLOAT_EQ(run.player->WhiteVolume(2), 0.5f);
    // The warning must name the key, and the bad value may be reported only once.
    EXPECT_EQ(log.Count(key), 1) << log.Lines().join('\n').toStdString();
    if (key.endsWith(QLatin1String("Volume"))) {
        // The start writes no default over a stored volume, readable or not.
        const bool kept = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // NaN is not equal to itself, so it is tested with isnan. The type is compared as
                // well, so that a default of another type cannot pass for the stored value.
                if constexpr (std::is_same_v<T, float>)
                    return settings.TypeOf(key) == Platform::Settings::Type::Float &&
                           (std::isnan(v) ? std::isnan(settings.GetFloat(key)) : settings.GetFloat(key) == v);
                else if constexpr (std::is_same_v<T, QString>)
                    return settings.GetString(key) == v;
                else
                    return settings.GetInt(key) == v;
            },
            row.value);
        EXPECT_TRUE(kept);
    }
}

// The limits follow the fixture's lists: with four songs, index 4 is the first one too high, and
// with two white-noise clips index 2 is. The largest int would overflow in a range check that adds
// to the index first. A paused flag of 2 is neither 0 nor 1 and must not pause.
INSTANTIATE_TEST_SUITE_P(
    Keys, BadStoredValue,
    ::testing::Values(
        BadValueRow{"NegativeSong", "MusicPlayer_CurrentSongIndex", -1},
        BadValueRow{"SongPastAShortenedList", "MusicPlayer_CurrentSongIndex", 4},
        BadValueRow{"HugeSong", "MusicPlayer_CurrentSongIndex", std::numeric_limits<int>::max()},
        BadValueRow{"SongAsText", "MusicPlayer_CurrentSongIndex", QStringLiteral("2")},
        BadValueRow{"WhiteOnePastItsList", "MusicPlayer_White1Index", 2},
        BadValueRow{"WhiteTwoNegative", "MusicPlayer_White2Index", -5},
        BadValueRow{"PausedFlagOfTwo", "MusicPlayer_UserPaused", 2},
        BadValueRow{"VolumeAboveOne", "MusicPlayer_BGMVolume", 1.5f},
        BadValueRow{"VolumeBelowZero", "MusicPlayer_White1Volume", -0.1f},
        BadValueRow{"VolumeNotANumber", "MusicPlayer_White2Volume", std::numeric_limits<float>::quiet_NaN()},
        BadValueRow{"VolumeAsText", "MusicPlayer_White2Volume", QStringLiteral("loud")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Player, StoredVolumesSurviveTheStartAndTheChannelButtonsAndOneSliderMoveWritesAllThree) {
    Settings().SetFloat(MusicPlayer::KEY_BGM_VOLUME, 0.7f);
    Settings().SetFloat(MusicPlayer::KEY_WHITE2_VOLUME, 0.3f);
    run.Start();
    EXPECT_EQ(Settings().GetFloat(MusicPlayer::KEY_WHITE2_VOLUME), 0.3f);
    EXPECT_EQ(Settings().GetFloat(MusicPlayer::KEY_BGM_VOLUME), 0.7f);
    EXPECT_FALSE(Settings().HasKey(MusicPlayer::KEY_WHITE1_VOLUME)) << "no default was written";
    // The slider starts out on the song's volume.
    EXPECT_FLOAT_EQ(float(run.slider->Value()), 0.7f);
    EXPECT_FLOAT_EQ(run.Song()->Volume(), 0.7f);

    // Choosing a channel moves the slider to that channel's volume. This movement must not be
    // taken for the user's, or it would store values.
    run.player->SelectWhite2Volume();
    EXPECT_FLOAT_EQ(float(run.slider->Value()), 0.3f);
    EXPECT_FALSE(Settings().HasKey(MusicPlayer::KEY_WHITE1_VOLUME)) << "choosing a channel writes nothing";
    run.player->SelectWhite1Volume();
    EXPECT_FLOAT_EQ(float(run.slider->Value()), 0.5f);

    run.player->SelectWhite2Volume();
    // Moves the slider while white noise 2 is chosen. Only that volume changes, yet all three are
    // stored, so the 0.5 of white noise 1, until now a default in memory, gets its key here.
    run.slider->SetValue(0.6);
    EXPECT_FLOAT_EQ(run.player->WhiteVolume(2), 0.6f);
    EXPECT_FLOAT_EQ(run.player->WhiteVolume(1), 0.5f);
    EXPECT_FLOAT_EQ(run.channel->Volume(), 0.7f);
    EXPECT_EQ(Settings().GetFloat(MusicPlayer::KEY_WHITE2_VOLUME), 0.6f);
    EXPECT_EQ(Settings().GetFloat(MusicPlayer::KEY_WHITE1_VOLUME), 0.5f);
    EXPECT_EQ(Settings().GetFloat(MusicPlayer::KEY_BGM_VOLUME), 0.7f);
}

TEST_F(Player, ASongThatReachesItsEndIsFollowedByTheNextWithExactlyOneEventAndTheLastWrapsToTheFirst) {
    run.Start();
    run.events.clear();
    // The start has already played one tick, so this stops at about 0.42 s of a tone of 0.5 s. The
    // next 0.2 s cross the end and leave the following song about 0.1 s in, too early for a second
    // change.
    run.Step(0.4);
    EXPECT_EQ(run.player->GetCurrentSongIndex(), 0);
    run.Step(0.2);
    EXPECT_EQ(run.player->GetCurrentSongIndex(), 1);
    EXPECT_EQ(run.events, (std::vector<Event>{{0, 1, "午后", false}}));
    EXPECT_TRUE(run.Song()->IsPlaying());

    // Jumps to the last song; 0.6 s then cover its 0.5 s and a little of song 0.
    run.player->SetCurrentSongIndex(3);
    run.events.clear();
    run.Step(0.6);
    EXPECT_EQ(run.player->GetCurrentSongIndex(), 0);
    EXPECT_EQ(run.events, (std::vector<Event>{{3, 0, "晨光", false}}));

    // Steps by hand wrap in the same way: back from 0 to 3, then forward from 3 to 0.
    run.player->PlayPreviousSong();
    EXPECT_EQ(run.player->GetCurrentSongIndex(), 3);
    run.player->PlayNextSong();
    EXPECT_EQ(run.player->GetCurrentSongIndex(), 0);
    EXPECT_EQ(Settings().GetInt(MusicPlayer::KEY_CURRENT_SONG_INDEX), 0);
}

// Each row brings a function instead of a path, since the file has to be made in the directory of
// the test that runs.
struct BadClipRow {
    const char* name;
    QUrl (*make)(const QTemporaryDir&);
};
VELMORA_ROW_PRINTS_ITS_NAME(BadClipRow)

struct UnplayableClip : ::testing::TestWithParam<BadClipRow> {};

TEST_P(UnplayableClip, StopsThePlayerOnItsIndexWithOneLineAndNoFurtherSongs) {
    QTemporaryDir clips;
    LogCapture log;
    PlayerRun run(clips);
    QList<QUrl> songs = run.tones;
    // The bad clip stands at index 1, so the start on song 0 is undisturbed and the failure comes
    // from the change of song alone.
    songs[1] = GetParam().make(clips);
    run.Start(songs);
    log.Clear();
    run.events.clear();
    run.player->SetCurrentSongIndex(1);
    EXPECT_FALSE(run.player->IsPlaying());
    EXPECT_FALSE(run.Song()->IsPlaying());
    EXPECT_EQ(run.PlayLabel(), "播放");
    // Two seconds are four times the length of a tone, enough for a player that skipped ahead to
    // show itself in the index or the events.
    run.Step(2);
    EXPECT_EQ(run.player->GetCurrentSongIndex(), 1);
    EXPECT_TRUE(run.events.empty()) << "no song was loaded";
    EXPECT_EQ(log.Count(QStringLiteral("无法播放")), 1) << log.Lines().join('\n').toStdString();
    run.player->PlaySong(); // tried again: the same failure, no new line
    EXPECT_FALSE(run.player->IsPlaying());
    EXPECT_EQ(log.Count(QStringLiteral("无法播放")), 1);

    run.player->PlayNextSong(); // the player stays usable
    EXPECT_EQ(run.player->GetCurrentSongIndex(), 2);
    EXPECT_TRUE(run.Song()->IsPlaying());
}

// The five ways to fail are a path where nothing was written, a file of no bytes, a file of plain
// words, a WAV without sound data and an empty list entry. All of them must lead to the same
// result.
INSTANTIATE_TEST_SUITE_P(
    Clips, UnplayableClip,
    ::testing::Values(
        BadClipRow{"Missing",
                   [](const QTemporaryDir& d) { return QUrl::fromLocalFile(d.filePath("gone.ogg")); }},
        BadClipRow{"EmptyFile", [](const QTemporaryDir& d) { return MusicTest::WriteEmpty(d, "empty.ogg"); }},
        BadClipRow{"NotAudio",
                   [](const QTemporaryDir& d) { return MusicTest::WriteGarbage(d, "words.ogg"); }},
        BadClipRow{"ZeroLength",
                   [](const QTemporaryDir& d) { return MusicTest::WriteTone(d, "silent.wav", 0); }},
        BadClipRow{"EmptyEntry", [](const QTemporaryDir&) { return QUrl(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The source falls silent before its end in two ways. Neither may count as a finished song, which
// would move on to index 1 and raise an event; the player stops where it is and logs one line.
TEST_F(Player, AChannelStoppedByAnotherComponentOrALostDeviceIsNoEnd) {
    run.Start();
    run.events.clear();
    run.Step(0.1);
    run.Song()->Stop(); // someone else's stop
    run.Step(0.2);
    EXPECT_FALSE(run.player->IsPlaying());
    EXPECT_EQ(run.player->GetCurrentSongIndex(), 0);
    EXPECT_EQ(run.PlayLabel(), "播放");
    EXPECT_TRUE(run.events.empty());
    EXPECT_EQ(log.Count(QStringLiteral("MusicPlayer")), 1) << log.Lines().join('\n').toStdString();

    run.player->PlaySong();
    run.Step(0.1);
    ASSERT_TRUE(run.player->IsPlaying());
    log.Clear();
    (*run.engine)->SetService<Platform::AudioEngine>(nullptr);
    // The engine's reference was dropped just above and this is the fixture's own. Step then finds
    // no service and renders nothing.
    run.audio.reset(); // the device goes away
    run.Step(1);
    EXPECT_FALSE(run.player->IsPlaying());
    EXPECT_EQ(run.player->GetCurrentSongIndex(), 0);
    EXPECT_TRUE(run.events.empty());
    EXPECT_EQ(log.Count(QStringLiteral("MusicPlayer")), 1) << log.Lines().join('\n').toStdString();
}

TEST_F(Player, AHoldPausesOnlyTheSongsShowsThemPausedAndAReleaseGoesOnWhereTheyStopped) {
    run.Start();
    run.Step(0.2);
    run.events.clear();
    run.player->Hold();
    // Read after the hold, so this is the position at which the song has to go on.
    const double at = run.Song()->Time();
    run.Step(1);
    EXPECT_FALSE(run.player->IsPlaying());
    EXPECT_TRUE(run.Song()->IsPaused());
    EXPECT_EQ(run.PlayLabel(), "播放");
    EXPECT_TRUE(run.player->WhiteSource(1)->IsPlaying()) << "the white noise plays on";
    EXPECT_EQ(run.player->GetCurrentSongIndex(), 0);
    EXPECT_TRUE(run.events.empty());
    // A hold is not the user's pause: neither the flag nor its stored value changes, so a restart
    // would not come up paused because of it.
    EXPECT_FALSE(run.player->IsUserPaused());
    EXPECT_EQ(Settings().GetInt(MusicPlayer::KEY_USER_PAUSED), 0);

    run.player->Release();
    EXPECT_TRUE(run.player->IsPlaying());
    EXPECT_EQ(run.PlayLabel(), "暂停");
    // The tolerance is a little more than one tick of 1/60 s, about 0.017 s.
    EXPECT_NEAR(run.Song()->Time(), at, 0.02);
    run.player->Release(); // a second release does nothing
    EXPECT_TRUE(run.player->IsPlaying());
}

// A release gives back only what the hold itself stopped. The music was already paused by the
// user, so it stays paused.
TEST_F(Player, AHoldOfPausedMusicKeepsItPaused) {
    run.Start();
    run.player->PauseSong();
    run.player->Hold();
    run.player->Release();
    EXPECT_FALSE(run.player->IsPlaying());
    EXPECT_FALSE(run.Song()->IsPlaying());
    EXPECT_TRUE(run.player->IsUserPaused());
}

TEST_F(Player, WhilePausedASongOrClipChangeLoadsSilentlyKeepsPlayAndStillRaisesTheEvent) {
    run.Start();
    run.player->PauseSong();
    EXPECT_TRUE(run.pauseEffect->IsActiveSelf());
    run.events.clear();
    run.player->PlayNextSong();
    run.player->White1Next();
    // The event is raised although nothing sounds, and the white-noise step adds none of its own.
    EXPECT_EQ(run.events, (std::vector<Event>{{0, 1, "午后", false}}));
    EXPECT_FALSE(run.Song()->IsPlaying());
    EXPECT_FALSE(run.player->WhiteSource(1)->IsPlaying());
    EXPECT_EQ(run.player->white1Index(), 1);
    EXPECT_EQ(run.PlayLabel(), "播放");
    // Changing the song must not clear the stored pause.
    EXPECT_EQ(Settings().GetInt(MusicPlayer::KEY_USER_PAUSED), 1);
}

TEST_F(Player, WhiteNoiseStepsWrapAtBothEndsEachChannelOnItsOwnAndKeepTheirIndex) {
    run.Start();
    // Reads the name from the clip the source really holds, so that a step which moved only the
    // index or the label would be noticed.
    const auto clipOf = [this](int channel) {
        const Platform::AudioClip* clip = run.player->WhiteSource(channel)->Clip();
        return clip ? QFileInfo(clip->Path()).completeBaseName() : QStringLiteral("<none>");
    };
    EXPECT_EQ(run.white1Label->text(), "雨声");
    EXPECT_EQ(run.white2Label->text(), "键盘");

    // With two clips a step in either direction leads from 0 to 1, so the source, label, stored
    // index and the other channel are checked after it as well.
    run.player->White1Prev(); // from the first to the last
    EXPECT_EQ(run.player->white1Index(), 1);
    EXPECT_EQ(clipOf(1), "海浪");
    EXPECT_EQ(run.white1Label->text(), "海浪");
    EXPECT_TRUE(run.player->WhiteSource(1)->IsPlaying());
    EXPECT_EQ(Settings().GetInt(MusicPlayer::KEY_WHITE1_INDEX), 1);
    EXPECT_EQ(run.player->white2Index(), 0) << "the other channel stays";
    EXPECT_EQ(clipOf(2), "键盘");

    run.player->White1Next(); // from the last to the first
    EXPECT_EQ(run.player->white1Index(), 0);
    EXPECT_EQ(run.white1Label->text(), "雨声");
    EXPECT_EQ(Settings().GetInt(MusicPlayer::KEY_WHITE1_INDEX), 0);

    run.player->White2Prev();
    EXPECT_EQ(run.player->white2Index(), 1);
    EXPECT_EQ(clipOf(2), "时钟");
    EXPECT_EQ(run.white2Label->text(), "时钟");
    EXPECT_EQ(Settings().GetInt(MusicPlayer::KEY_WHITE2_INDEX), 1);
    run.player->White2Next();
    EXPECT_EQ(run.player->white2Index(), 0);
    EXPECT_EQ(run.player->white1Index(), 0);
    EXPECT_TRUE(run.player->WhiteSource(2)->IsPlaying());
}

TEST_F(Player, WithinARunPauseAndPlayResumeTheSongAtItsPosition) {
    run.Start();
    // Pauses at about 0.27 s. The wait of 0.5 s that follows would carry a song that kept running
    // past its end.
    run.Step(0.25);
    run.player->TogglePlayPause();
    const double at = run.Song()->Time();
    EXPECT_GT(at, 0.2);
    run.Step(0.5);
    run.player->TogglePlayPause();
    EXPECT_NEAR(run.Song()->Time(), at, 0.02);
    EXPECT_TRUE(run.player->WhiteSource(1)->IsPlaying());
    EXPECT_TRUE(run.player->WhiteSource(2)->IsPlaying());
    EXPECT_FALSE(run.pauseEffect->IsActiveSelf());
}

// The record turns 90 degrees a second in 30 updates, so 3 degrees each. In 0.4 s that makes 12
// updates and 36 degrees; the tolerances allow for one update more or less.
TEST_F(Player, TheRecordTurnsClockwiseAtThirtyFramesASecondOnlyWhileASongPlays) {
    run.Start();
    int turns = 0;
    QObject::connect(run.record, &QQuickItem::rotationChanged, [&] { ++turns; });
    run.Step(0.4);
    EXPECT_NEAR(run.record->rotation(), 0.4 * 90, 3.1);
    EXPECT_NEAR(turns, 12, 1);
    run.player->PauseSong();
    const double still = run.record->rotation();
    run.Step(0.5);
    // Compared exactly, since not even one update may come after the pause.
    EXPECT_EQ(run.record->rotation(), still);
}

// Both runs share the clips and the data directory. The first ends in its own block, after Quit
// has flushed the settings, so the second starts from what was saved.
TEST(PlayerRestart, APauseSurvivesARestartAndOnePressOfPlayBringsBackTheSongAndBothWhiteNoises) {
    QTemporaryDir clips, data;
    LogCapture log;
    {
        PlayerRun first(clips, data.path());
        first.Start();
        first.player->White2Next();
        first.Step(0.1);
        first.player->PauseSong();
        first.Quit();
    }
    PlayerRun second(clips, data.path());
    second.Start();
    // Waits before looking, so that a channel which started late would be caught too.
    second.Step(0.5);
    EXPECT_FALSE(second.Song()->IsPlaying());
    EXPECT_FALSE(second.player->WhiteSource(1)->IsPlaying());
    EXPECT_FALSE(second.player->WhiteSource(2)->IsPlaying());
    EXPECT_EQ(second.PlayLabel(), "播放");
    EXPECT_TRUE(second.pauseEffect->IsActiveSelf());
    EXPECT_EQ(second.player->white2Index(), 1);

    // A single press has to start all three sources, although none of them has played in this run.
    second.player->TogglePlayPause();
    EXPECT_TRUE(second.Song()->IsPlaying());
    EXPECT_TRUE(second.player->WhiteSource(1)->IsPlaying());
    EXPECT_TRUE(second.player->WhiteSource(2)->IsPlaying());
    EXPECT_EQ(second.PlayLabel(), "暂停");
    // The log was installed before both runs, so neither the saving nor the restoring may have
    // caused a warning.
    EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join('\n').toStdString();
}

TEST_F(Player, TheBulkPreloadReportsItsProgressAndRefusesASecondRun) {
    QList<QUrl> songs = run.tones;
    // An empty entry keeps its place in the list and counts towards progress, but there is nothing
    // in it to load.
    songs[0] = QUrl();
    run.Start(songs);
    run.player->whiteNoiseClips2.clear(); // 6 positions: 4 songs (one empty) and 2 clips
    EXPECT_EQ(run.player->GetPreloadStatusText(), "未开始预加载");
    run.player->PreloadAllAudio(1);
    run.Step(2.0 / 60);
    // 50.0% is half of the 6 positions.
    EXPECT_EQ(run.player->GetPreloadStatusText(), "预加载中... 50.0% (3 个音频)");
    // The second call is refused with one log line and leaves the first run going, which completes
    // below.
    run.player->PreloadAllAudio(1);
    EXPECT_EQ(log.Count(QStringLiteral("已在预加载中")), 1);
    run.Step(0.2);
    EXPECT_EQ(run.player->GetPreloadStatusText(), "预加载完成");
    // Six positions less the empty song leave 5 loaded clips.
    EXPECT_EQ(run.player->PreloadedCount(), 5);
}

} // namespace
