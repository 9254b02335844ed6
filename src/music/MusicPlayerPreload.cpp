// The music player's clip data: the next song and clip made ready after every change, the
// background and all-songs preloads, and the bulk preload with progress.
#include "host/Engine.h"
#include "music/ClipBank.h"
#include "music/ClipNames.h"
#include "music/MusicLog.h"
#include "music/MusicPlayer.h"

// The bank is looked up through the host at each call, so every method that loads, tests or
// unloads a clip needs the player to have a host.
Music::ClipBank& MusicPlayer::Bank() const {
    return Music::ClipBank::Of(*Host());
}

void MusicPlayer::PrepareNextSong(int current) {
    // One song preparation runs at a time; a request that comes in meanwhile is dropped, not
    // queued.
    if (isPreloading || musicClips.isEmpty())
        return;
    const int next = Music::ClipNames::Wrap(current, 1, GetSongCount());
    if (next == preloadSongIndex)
        return;
    if (Bank().IsLoaded(musicClips.at(next))) {
        preloadSongIndex = next;
        return;
    }
    // Set before the sequence starts, so that a second call in the same frame can't start another
    // one.
    isPreloading = true;
    StartSequence(PrepareNextSongSequence(next));
}

Host::Sequence MusicPlayer::PrepareNextSongSequence(int next) {
    co_await Host::Frames{1};
    // The list can change during the frame waited above, so the index is checked again before at()
    // uses it.
    if (next < musicClips.size())
        Bank().Load(musicClips.at(next));
    co_await Host::Frames{1};
    isPreloading = false;
    preloadSongIndex = next;
    // At most the current and the next song keep their data.
    for (int i = 0; i < musicClips.size(); ++i)
        if (i != currentSongIndex && i != next && musicClips.at(i) != musicClips.value(currentSongIndex) &&
            musicClips.at(i) != musicClips.value(next))
            Bank().Unload(musicClips.at(i));
}

void MusicPlayer::PrepareNextWhite(int channel, int current) {
    const QList<QUrl>& list = WhiteList(channel);
    // References pick the channel's own flag and index, so the two channels prepare independently
    // of each other.
    bool& running = channel == 1 ? isPreloadingWhite1 : isPreloadingWhite2;
    int& prepared = channel == 1 ? preloadWhite1Index : preloadWhite2Index;
    if (running || list.isEmpty())
        return;
    const int next = Music::ClipNames::Wrap(current, 1, int(list.size()));
    if (next == prepared)
        return;
    if (Bank().IsLoaded(list.at(next))) {
        prepared = next;
        return;
    }
    running = true;
    StartSequence(PrepareNextWhiteSequence(channel, next));
}

Host::Sequence MusicPlayer::PrepareNextWhiteSequence(int channel, int next) {
    // The URL is copied before the first wait, so a later change to the list does not alter which
    // clip is loaded.
    const QUrl url = WhiteList(channel).value(next);
    co_await Host::Frames{1};
    Bank().Load(url);
    // Waits at most three frames for the data. The index is then marked and the flag cleared
    // whether or not the clip arrived, so a bad clip can't block the channel's later preparations.
    for (int i = 0; i < 3 && !Bank().IsLoaded(url); ++i)
        co_await Host::Frames{1};
    (channel == 1 ? preloadWhite1Index : preloadWhite2Index) = next;
    (channel == 1 ? isPreloadingWhite1 : isPreloadingWhite2) = false;
}

Host::Sequence MusicPlayer::BackgroundPreload() {
    int counted = 0;
    for (int i = 0; i < musicClips.size(); ++i) {
        const QUrl url = musicClips.at(i);
        // Entries that need no load still take a frame, and a loaded one takes up to two, which
        // spreads the work out. The count covers only the loads this run asked for.
        if (url.isEmpty() || Bank().IsLoaded(url)) {
            co_await Host::Frames{1};
            continue;
        }
        Bank().Load(url);
        co_await Host::Frames{1};
        ++counted;
        preloadSongIndex = i;
        if (counted < musicClips.size())
            co_await Host::Frames{1};
    }
    // The white noise follows the songs, one clip a frame, and the closing line is logged after
    // both.
    co_await AllWhiteNoiseSequence();
    qCInfo(lcMusic).noquote() << QStringLiteral("MusicPlayer: 后台预加载完成 (%1 首歌曲)").arg(counted);
}

Host::Sequence MusicPlayer::AllSongsSequence() {
    for (int i = 0; i < musicClips.size(); ++i) {
        if (!musicClips.at(i).isEmpty() && !Bank().IsLoaded(musicClips.at(i)))
            Bank().Load(musicClips.at(i));
        // Each pass reads the list afresh by index, so no reference or iterator is held across the
        // wait.
        co_await Host::Frames{1};
    }
    qCInfo(lcMusic) << "MusicPlayer: 所有歌曲预加载完成";
}

Host::Sequence MusicPlayer::AllWhiteNoiseSequence() {
    for (int channel : {1, 2}) {
        // A copy, because the loop below holds iterators across its waits and a change to the
        // member list would invalidate them.
        const QList<QUrl> list = WhiteList(channel);
        for (const QUrl& url : list) {
            if (!url.isEmpty() && !Bank().IsLoaded(url))
                Bank().Load(url);
            co_await Host::Frames{1};
        }
    }
    qCInfo(lcMusic) << "MusicPlayer: 所有白噪音预加载完成";
}

void MusicPlayer::PreloadAllSongs() {
    StartSequence(AllSongsSequence());
}

void MusicPlayer::StartPreloadAllSongs() {
    // Songs and white noise run as two separate sequences here, side by side; PreloadAllSongs
    // starts the songs alone.
    if (!musicClips.isEmpty())
        StartSequence(AllSongsSequence());
    StartSequence(AllWhiteNoiseSequence());
}

void MusicPlayer::PreloadAllAudio(int clipsPerFrame) {
    if (preloading) {
        qCWarning(lcMusic) << "[MusicPlayer] 已在预加载中，忽略重复调用";
        return;
    }
    StartSequence(BulkPreload(clipsPerFrame));
}

Host::Sequence MusicPlayer::BulkPreload(int clipsPerFrame) {
    preloading = true;
    // Everything is reset at the start, so a bulk preload can be run again after an earlier one
    // has completed.
    preloadProgress = 0;
    preloadedCount = 0;
    preloadComplete = false;
    // The total includes empty entries, which BulkList never counts as done. With 15 entries and
    // one of them empty, progress ends at 14/15, about 0.93, until it is set to 1 below.
    preloadTotal = int(musicClips.size() + whiteNoiseClips1.size() + whiteNoiseClips2.size());
    qCInfo(lcMusic).noquote()
        << QStringLiteral("[MusicPlayer] 开始预加载所有音频，共 %1 个").arg(preloadTotal);
    if (preloadTotal == 0) {
        qCWarning(lcMusic) << "[MusicPlayer] 没有需要预加载的音频";
        preloading = false;
        preloadComplete = true;
        preloadProgress = 1;
        co_return;
    }
    if (!musicClips.isEmpty())
        co_await BulkList(musicClips, QStringLiteral("Music"), clipsPerFrame);
    if (!whiteNoiseClips1.isEmpty())
        co_await BulkList(whiteNoiseClips1, QStringLiteral("White Noise 1"), clipsPerFrame);
    if (!whiteNoiseClips2.isEmpty())
        co_await BulkList(whiteNoiseClips2, QStringLiteral("White Noise 2"), clipsPerFrame);
    qCInfo(lcMusic).noquote()
        << QStringLiteral("[MusicPlayer] 预加载完成！共加载 %1 个音频").arg(preloadedCount);
    preloading = false;
    preloadComplete = true;
    preloadProgress = 1;
}

// The list is taken by value and lives in the coroutine's frame, which keeps the url reference
// valid across the waits.
Host::Sequence MusicPlayer::BulkList(QList<QUrl> clips, QString category, int clipsPerFrame) {
    for (int i = 0; i < clips.size(); ++i) {
        const QUrl& url = clips.at(i);
        if (url.isEmpty()) {
            ReportPreload(preloadedCount);
            continue;
        }
        QString why;
        if (!Bank().IsLoaded(url) && !Bank().Load(url, &why))
            qCWarning(lcMusic).noquote()
                << "[MusicPlayer] 加载音频失败: " + Music::ClipBank::NameOf(url) + ", 错误: " + why;
        // A clip that was already loaded, or whose load failed and was logged, counts too, so
        // progress goes on past a bad file.
        ++preloadedCount;
        ReportPreload(preloadedCount);
        // With clipsPerFrame 3 the waits come after entries 0, 3 and 6. Zero or less means no wait
        // at all, so the whole list loads in one go; the test also keeps the modulo from dividing
        // by zero.
        if (clipsPerFrame > 0 && i % clipsPerFrame == 0)
            co_await Host::Frames{1};
    }
    qCInfo(lcMusic).noquote()
        << QStringLiteral("[MusicPlayer] %1 预加载完成，共 %2 个音频").arg(category).arg(clips.size());
}

void MusicPlayer::ReportPreload(int count) {
    // Guards the division when there is nothing to load. For 3 of 8 the result is 0.375, which
    // GetPreloadStatusText shows as 37.5%.
    preloadProgress = preloadTotal < 1 ? 0.0f : float(count) / float(preloadTotal);
}

QString MusicPlayer::GetPreloadStatusText() const {
    // Completion is tested first, since preloading is false again by then and the next test would
    // report that nothing had started.
    if (preloadComplete)
        return QStringLiteral("预加载完成");
    if (!preloading)
        return QStringLiteral("未开始预加载");
    return QStringLiteral("预加载中... %1% (%2 个音频)")
        .arg(QString::number(preloadProgress * 100, 'f', 1))
        .arg(preloadedCount);
}
