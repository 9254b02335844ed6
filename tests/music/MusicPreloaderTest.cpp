/*
 * Loads short generated sound files through a MusicPreloader and checks what it reports, when, and
 * in which words. Preload supplies an engine, a scene and a preloader, and copies the three events
 * into lists that the tests compare afterwards. A test hands over its clips, starts the run and
 * then moves time on itself, so the state right after StartPreloading can be told apart from the
 * state some frames later. The last test does without Preload, since it is about the shared
 * instance.
 */
#include "music/MusicPreloader.h"
#include "MusicFixture.h"
#include "music/ClipBank.h"
#include "support/RowName.h"
#include <gtest/gtest.h>

namespace {

using MusicTest::LogCapture;
using MusicTest::WriteTone;

/// A preloader placed in a scene of its own, on the loopback device.
struct Preload {
    // Declared first and so destroyed last: members go in reverse order, which removes the scene
    // while the engine is still there.
    TestSupport::TestEngine engine;
    std::shared_ptr<Platform::AudioEngine> audio =
        std::make_shared<Platform::AudioEngine>(Platform::AudioEngine::Mode::Loopback);
    Host::SceneObject scene;
    MusicPreloader* preloader = nullptr;
    std::vector<float> progress;
    QStringList clips;
    std::vector<std::pair<bool, QString>> completions;

    Preload() {
        engine->SetService<Platform::AudioEngine>(audio);
        preloader = new MusicPreloader(new Host::SceneObject(&scene));
        engine->Adopt(&scene);
        preloader->OnProgressChanged.Subscribe(nullptr, [this](float p) { progress.push_back(p); });
        preloader->OnClipLoaded.Subscribe(nullptr, [this](const QString& name) { clips << name; });
        preloader->OnLoadingComplete.Subscribe(
            nullptr, [this](bool ok, const QString& message) { completions.emplace_back(ok, message); });
    }
};

struct ListsRow {
    const char* name;
    int songs, white1, white2;
    bool firstEmpty;
    // Compared for exact equality. That works because quarters have an exact binary form; thirds
    // would need a tolerance.
    std::vector<float> progress;
    int loaded;
};
VELMORA_ROW_PRINTS_ITS_NAME(ListsRow)

struct PreloaderProgress : ::testing::TestWithParam<ListsRow> {};

TEST_P(PreloaderProgress, ReportsEachClipAndSucceedsWithItsCount) {
    const ListsRow& row = GetParam();
    QTemporaryDir dir;
    Preload p;
    const auto list = [&](int n, const char* stem) {
        QList<QUrl> out;
        for (int i = 0; i < n; ++i)
            out << WriteTone(dir, QStringLiteral("%1%2.wav").arg(QLatin1String(stem)).arg(i), 0.1);
        return out;
    };
    QList<QUrl> songs = list(row.songs, "song");
    // An empty address keeps its place in the total but is neither loaded nor reported: with 4
    // songs the first report is 2/4 = 0.5, and 3 clips count as loaded.
    if (row.firstEmpty)
        songs[0] = QUrl();
    p.preloader->SetClipsToPreload(songs, list(row.white1, "rain"), list(row.white2, "keys"));
    EXPECT_NE(p.preloader->StartPreloading(), 0u);
    EXPECT_TRUE(p.preloader->IsLoading());
    p.engine.Step(2);
    EXPECT_EQ(p.progress, row.progress);
    EXPECT_EQ(p.preloader->LoadedClipsCount(), row.loaded);
    EXPECT_EQ(p.clips.size(), row.loaded);
    ASSERT_EQ(p.completions.size(), 1u);
    EXPECT_TRUE(p.completions[0].first);
    EXPECT_EQ(p.completions[0].second, QStringLiteral("成功加载 %1 个音频").arg(row.loaded));
    EXPECT_EQ(p.preloader->GetStatusText(), "加载完成");
    EXPECT_EQ(p.preloader->LoadingProgress(), 1.0f);
    for (const QUrl& url : songs) {
        if (!url.isEmpty()) {
            EXPECT_TRUE(Music::ClipBank::Of(*p.engine).IsLoaded(url)) << "the data stays loaded";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PreloaderProgress,
    ::testing::Values(ListsRow{"FourSongs", 4, 0, 0, false, {0.25f, 0.5f, 0.75f, 1.0f}, 4},
                      ListsRow{"FirstEntryEmpty", 4, 0, 0, true, {0.5f, 0.75f, 1.0f}, 3},
                      ListsRow{"ThreeLists", 2, 1, 1, false, {0.25f, 0.5f, 0.75f, 1.0f}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The first clip loads inside StartPreloading itself. The second is still missing after two frames
// and there after two more, so this test is tied to the exact length of the preloader's waits.
TEST(Preloader, SpreadsItsLoadsOverFramesAndPausesAfterEachClip) {
    QTemporaryDir dir;
    Preload p;
    p.preloader->SetClipsToPreload({WriteTone(dir, "a.wav", 0.1), WriteTone(dir, "b.wav", 0.1)}, {}, {});
    p.preloader->StartPreloading();
    EXPECT_EQ(p.preloader->LoadedClipsCount(), 1) << "the first clip loads at once";
    p.engine.Ticks(2);
    EXPECT_EQ(p.preloader->LoadedClipsCount(), 1) << "two frames skipped";
    p.engine.Ticks(2); // then the shortest wait of scaled time
    EXPECT_EQ(p.preloader->LoadedClipsCount(), 2);
}

TEST(Preloader, AFailingClipIsLoggedTheRunGoesOnAndItsEndReportsTheFailure) {
    QTemporaryDir dir;
    LogCapture log;
    Preload p;
    // Three clips in two lists with the broken one in the middle, so that the clip after it proves
    // the run continues.
    p.preloader->SetClipsToPreload({WriteTone(dir, "a.wav", 0.1), MusicTest::WriteGarbage(dir, "bad.ogg")},
                                   {WriteTone(dir, "rain.wav", 0.1)}, {});
    p.preloader->StartPreloading();
    // The refusal returns 0, which a started run does not, and leaves the first run alone: it
    // still completes once below.
    EXPECT_EQ(p.preloader->StartPreloading(), 0u) << "a second run is refused";
    EXPECT_EQ(log.Count(QStringLiteral("已在加载中")), 1);
    p.engine.Step(1);
    ASSERT_EQ(p.completions.size(), 1u);
    EXPECT_FALSE(p.completions[0].first);
    // The message names the clip by its file name without the extension: bad.ogg becomes bad.
    EXPECT_TRUE(p.completions[0].second.startsWith(QStringLiteral("加载 bad 失败: ")))
        << p.completions[0].second.toStdString();
    EXPECT_EQ(p.preloader->LoadedClipsCount(), 3) << "the failed clip counts, the run goes on";
    EXPECT_TRUE(p.preloader->HasError());
    EXPECT_EQ(p.preloader->GetStatusText(), QStringLiteral("加载失败: ") + p.preloader->ErrorMessage());
    EXPECT_EQ(log.Count(QStringLiteral("[MusicPreloader] 加载音频失败: bad, 错误: ")), 1);
}

TEST(Preloader, EmptyListsFinishAtOnceAndAStopReportsNothing) {
    QTemporaryDir dir;
    LogCapture log;
    Preload p;
    // With nothing to load, the completion event comes from within StartPreloading, before the
    // engine has run a frame.
    p.preloader->StartPreloading();
    ASSERT_EQ(p.completions.size(), 1u);
    EXPECT_EQ(p.completions[0], std::make_pair(true, QStringLiteral("没有需要预加载的音频")));

    p.preloader->Reset();
    EXPECT_EQ(p.preloader->GetStatusText(), "等待加载");
    p.preloader->SetClipsToPreload({WriteTone(dir, "a.wav", 0.1), WriteTone(dir, "b.wav", 0.1)}, {}, {});
    p.preloader->StartPreloading();
    EXPECT_EQ(p.preloader->GetStatusText(), "正在加载: a (1/2)");
    EXPECT_EQ(p.preloader->GetProgressText(), "50.0% (1/2)");
    p.preloader->StopPreloading();
    p.engine.Step(1);
    EXPECT_FALSE(p.preloader->IsLoading());
    EXPECT_FALSE(p.preloader->IsComplete());
    // The one entry is still that of the empty run; the stopped run has added none in the second
    // that passed.
    EXPECT_EQ(p.completions.size(), 1u);
}

TEST(Preloader, TheInstanceMakesItselfOnFirstUseAndALaterCopyRemovesItsOwnObject) {
    TestSupport::TestEngine engine;
    MusicPreloader* made = MusicPreloader::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Owner()->objectName(), "[MusicPreloader]");
    EXPECT_EQ(MusicPreloader::Instance(), made);
    Host::SceneObject scene;
    // A QPointer turns null when its object is destroyed, so the test can see the removal without
    // touching a dead object.
    QPointer<Host::SceneObject> copy = new Host::SceneObject(&scene);
    new MusicPreloader(copy);
    engine->Adopt(&scene);
    engine.Ticks(1);
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(MusicPreloader::Instance(), made);
}

} // namespace
