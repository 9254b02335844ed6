/*
 * Walks three URL lists in one sequence and has the clip bank load what it doesn't hold yet. Run
 * resets the state, fixes the total and awaits one ListStep per non-empty list; ListStep updates
 * the counters, raises the per-clip events and yields between batches; Finish closes the run.
 * isLoading admits one run at a time, so it must be cleared on both ways out, Finish and
 * StopPreloading.
 */
#include "music/MusicPreloader.h"
#include "host/Engine.h"
#include "music/ClipBank.h"
#include "music/MusicLog.h"

MusicPreloader::MusicPreloader(QObject* parent)
    : Host::Component(parent) {}

MusicPreloader::~MusicPreloader() = default;

MusicPreloader* MusicPreloader::Instance() {
    Host::Engine* engine = Host::Engine::Current();
    return engine ? engine->SelfCreatingInstance<MusicPreloader>("[MusicPreloader]") : nullptr;
}

void MusicPreloader::Awake() {
    Host()->ClaimInstance(this, true);
}

void MusicPreloader::SetClipsToPreload(const QList<QUrl>& musicClips, const QList<QUrl>& whiteNoise1Clips,
                                       const QList<QUrl>& whiteNoise2Clips) {
    musicClipsToPreload = musicClips;
    whiteNoise1ClipsToPreload = whiteNoise1Clips;
    whiteNoise2ClipsToPreload = whiteNoise2Clips;
    Q_EMIT changed();
}

Host::SequenceHandle MusicPreloader::StartPreloading() {
    if (isLoading) {
        qCWarning(lcMusic) << "[MusicPreloader] 已在加载中，忽略重复调用";
        return 0;
    }
    return StartSequence(Run());
}

void MusicPreloader::StopPreloading() {
    if (!isLoading)
        return;
    // Run is cut off before Finish, so isLoading is cleared by hand, isComplete stays false and
    // OnLoadingComplete isn't raised.
    StopAllSequences();
    isLoading = false;
    qCInfo(lcMusic) << "[MusicPreloader] 已手动停止预加载";
    Q_EMIT progressChanged();
}

void MusicPreloader::Reset() {
    isLoading = isComplete = hasError = false;
    errorMessage.clear();
    currentLoadingClipName.clear();
    loadingProgress = 0;
    loadedClipsCount = totalClipsCount = 0;
    Q_EMIT progressChanged();
}

QString MusicPreloader::GetStatusText() const {
    // isComplete is tested first because isLoading is false after a finished run too; a stopped
    // run falls through to the waiting text.
    if (isComplete)
        return hasError ? QStringLiteral("加载失败: ") + errorMessage : QStringLiteral("加载完成");
    if (!isLoading)
        return QStringLiteral("等待加载");
    return QStringLiteral("正在加载: %1 (%2/%3)")
        .arg(currentLoadingClipName)
        .arg(loadedClipsCount)
        .arg(totalClipsCount);
}

QString MusicPreloader::GetProgressText() const {
    return QStringLiteral("%1% (%2/%3)")
        .arg(QString::number(loadingProgress * 100, 'f', 1))
        .arg(loadedClipsCount)
        .arg(totalClipsCount);
}

Host::Sequence MusicPreloader::Run() {
    isComplete = hasError = false;
    isLoading = true;
    errorMessage.clear();
    loadingProgress = 0;
    currentClipIndex = loadedClipsCount = 0;
    totalMusicClips = int(musicClipsToPreload.size());
    totalWhite1Clips = int(whiteNoise1ClipsToPreload.size());
    totalWhite2Clips = int(whiteNoise2ClipsToPreload.size());
    totalClipsCount = totalMusicClips + totalWhite1Clips + totalWhite2Clips;
    qCInfo(lcMusic).noquote()
        << QStringLiteral("[MusicPreloader] 开始预加载，共 %1 个音频").arg(totalClipsCount);
    Q_EMIT progressChanged();
    // No clips counts as success, so a screen waiting for the end event still moves on.
    if (totalClipsCount == 0) {
        qCWarning(lcMusic) << "[MusicPreloader] 没有需要预加载的音频";
        Finish(true, QStringLiteral("没有需要预加载的音频"));
        co_return;
    }
    if (totalMusicClips > 0)
        co_await ListStep(musicClipsToPreload, QStringLiteral("Music"));
    if (totalWhite1Clips > 0)
        co_await ListStep(whiteNoise1ClipsToPreload, QStringLiteral("White Noise 1"));
    if (totalWhite2Clips > 0)
        co_await ListStep(whiteNoise2ClipsToPreload, QStringLiteral("White Noise 2"));
    qCInfo(lcMusic).noquote()
        << QStringLiteral("[MusicPreloader] 预加载完成！共加载 %1 个音频").arg(loadedClipsCount);
    if (hasError)
        Finish(false, errorMessage);
    else
        Finish(true, QStringLiteral("成功加载 %1 个音频").arg(loadedClipsCount));
}

// The list is taken by value: the sequence suspends inside the loop, and its own copy keeps the
// iteration valid if SetClipsToPreload replaces the member meanwhile.
Host::Sequence MusicPreloader::ListStep(QList<QUrl> clips, QString category) {
    int sincePause = 0;
    Music::ClipBank& bank = Music::ClipBank::Of(*Host());
    for (const QUrl& url : std::as_const(clips)) {
        // An empty URL uses up its position without an event or a pause: with the second of 4
        // empty, progress is reported as 0.25, 0.75 and 1, and loadedClipsCount ends at 3.
        if (url.isEmpty()) {
            ++currentClipIndex;
            continue;
        }
        const QString name = Music::ClipBank::NameOf(url);
        currentLoadingClipName = name;
        QString why;
        // A failed clip is still counted and announced below. The next failure overwrites
        // errorMessage, so the end of the run names the last one.
        if (!bank.IsLoaded(url) && !bank.Load(url, &why)) {
            qCWarning(lcMusic).noquote() << "[MusicPreloader] 加载音频失败: " + name + ", 错误: " + why;
            hasError = true;
            errorMessage = QStringLiteral("加载 ") + name + QStringLiteral(" 失败: ") + why;
        }
        ++loadedClipsCount;
        ++currentClipIndex;
        ++sincePause;
        loadingProgress = float(double(currentClipIndex) / totalClipsCount);
        Q_EMIT progressChanged();
        OnProgressChanged.Raise(loadingProgress);
        OnClipLoaded.Raise(name);
        // Pauses after each batch of clipsPerFrame clips; the count starts anew with every list.
        if (sincePause >= clipsPerFrame) {
            sincePause = 0;
            co_await Host::Frames{loadFrameSkip};
            if (minLoadInterval > 0)
                co_await Host::Seconds{minLoadInterval};
        }
    }
    qCInfo(lcMusic).noquote()
        << QStringLiteral("[MusicPreloader] %1 预加载完成，共 %2 个音频").arg(category).arg(clips.size());
}

void MusicPreloader::Finish(bool success, const QString& message) {
    isLoading = false;
    isComplete = true;
    // Empty URLs at the end leave the share below 1, and so does a run with no clips. After a
    // failure it stays where it was.
    if (success)
        loadingProgress = 1;
    qCInfo(lcMusic).noquote() << QStringLiteral("[MusicPreloader] 加载完成: %1, %2")
                                     .arg(success ? QStringLiteral("True") : QStringLiteral("False"),
                                          message);
    Q_EMIT progressChanged();
    // Raised last, so that handlers already find IsComplete true and GetStatusText giving the
    // outcome.
    OnLoadingComplete.Raise(success, message);
}
