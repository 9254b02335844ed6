/*
 * Plays the loading scene frame by frame, from the preloading of the clips to the opening of the
 * main scene, and reads what the labels show on the way. SetUp loads the scene with a loopback
 * audio engine and finds its preloader and screen; the stepping helpers then advance engine time
 * in ticks of 1/60 s while scene files are read in real time. The tests cover the full run, skips
 * at two moments and a broken clip by counting how often the main scene loads. The last test
 * compares the pictures decoded in advance with those the scene shows.
 */
#include "MusicFixture.h"
#include "app/FirstPictures.h"
#include "app/QmlPlugins.h"
#include "host/SceneManager.h"
#include "music/ClipBank.h"
#include "music/MusicPreloadSceneUI.h"
#include "music/MusicPreloader.h"
#include "ui/Label.h"
#include "ui/TrimmedImage.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQuickWindow>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// The real loading scene in an offscreen window, counting the loads of the main scene.
struct LoadingScene : ::testing::Test {
    TestSupport::TestEngine engine;
    QQuickWindow window;
    QStringList loaded;
    MusicPreloader* preloader = nullptr;
    MusicPreloadSceneUI* screen = nullptr;

    // The audio engine is registered before the scene loads, so that it is there for the scene's
    // objects. The listener is connected before the load too, so `loaded` can also hold the
    // loading scene, and MainScenes counts by name.
    void SetUp() override {
        engine->SetService<Platform::AudioEngine>(
            std::make_shared<Platform::AudioEngine>(Platform::AudioEngine::Mode::Loopback));
        window.resize(540, 960);
        engine->SetRoots(window.contentItem(), nullptr);
        QObject::connect(&engine->Scenes(), &Host::SceneManager::sceneLoaded,
                         [this](const QString& name) { loaded << name; });
        ASSERT_TRUE(engine->Scenes().LoadScene(QStringLiteral("LoadingScene")));
        preloader = engine->FindObjectOfType<MusicPreloader>();
        screen = engine->FindObjectOfType<MusicPreloadSceneUI>();
        ASSERT_TRUE(preloader && screen);
    }
    // Walks the item tree from the window's content item with an explicit stack. It returns null
    // when no item has the name, which the tests use to show that the loading scene has gone, and
    // also when the first match is not a label.
    Ui::Label* Label(const QString& name) const {
        QList<QQuickItem*> todo{window.contentItem()};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeLast();
            if (item->objectName() == name)
                return qobject_cast<Ui::Label*>(item);
            todo << item->childItems();
        }
        return nullptr;
    }
    // A missing label gives a text that no label shows, so a comparison fails readably instead of
    // following a null pointer.
    QString Text(const QString& name) const {
        Ui::Label* label = Label(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    /// One frame as the app runs it: a tick, then a scene file being read lands. The file is
    /// read in real time on the loader's thread, however loaded the machine: the frame waits
    /// for it on the clock (a count of event passes returns at once when none is waiting).
    void Frame() {
        engine.Ticks(1);
        QCoreApplication::processEvents();
        // The limit keeps a read that never ends from hanging the test: after 30 s the frame goes
        // on, and the test's own checks fail.
        QDeadlineTimer reading(30'000);
        while (engine->Scenes().IsReading() && !reading.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        // Outside a running event loop processEvents does not carry out deleteLater, so these
        // events are sent by hand; otherwise the items of a replaced scene would still be found in
        // the tree.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Rounds to whole frames, so that a product just below a whole number loses none: 0.1 s is 6
    // frames.
    void Step(double seconds) {
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i)
            Frame();
    }
    /// Steps until the main scene has loaded, at most `seconds` (its file is read in real time).
    void UntilMainScene(double seconds) {
        for (int i = 0; i < int(seconds * 60) && MainScenes() == 0; ++i)
            Frame();
    }
    int MainScenes() const { return int(loaded.count(QStringLiteral("MainScene"))); }
    /// Steps until the preloader has finished, at most `seconds`; the time it took.
    double UntilComplete(double seconds) {
        // Counts engine time by frames, not time on the clock. It also returns when the limit is
        // reached, so a caller that needs completion has to check IsComplete itself.
        double t = 0;
        while (!preloader->IsComplete() && t < seconds) {
            Frame();
            t += 1.0 / 60;
        }
        return t;
    }
};

TEST_F(LoadingScene, LoadsTheMusicThenRunsToOneHundredHoldsShowsDoneAndOpensTheMainSceneOnce) {
    Frame();
    EXPECT_EQ(Text("status"), "正在加载音乐资源...");
    EXPECT_TRUE(Text("percentage").endsWith(u'%'));
    Step(0.1);
    EXPECT_TRUE(Text("status").startsWith(QStringLiteral("加载中: "))) << Text("status").toStdString();
    UntilComplete(5);
    ASSERT_TRUE(preloader->IsComplete());
    EXPECT_EQ(preloader->LoadedClipsCount(), 10);
    // Measured from the end of loading, the steps below look at 0.5 s (100.0%, still running up),
    // 1.1 s (100%, holding), 2.9 s (not done), 3.2 s (done) and 3.5 s (in transition). That fits a
    // hold of two seconds that begins about one second in.
    Step(0.5);
    EXPECT_EQ(Text("percentage"), "100.0%") << "the run up from where loading ended";
    Step(0.6);
    EXPECT_EQ(Text("percentage"), "100%");
    Step(1.8);
    EXPECT_NE(Text("status"), "加载完成！") << "the hold lasts two seconds";
    Step(0.3);
    EXPECT_EQ(Text("status"), "加载完成！");
    EXPECT_EQ(MainScenes(), 0);
    Step(0.3);
    EXPECT_TRUE(screen->IsTransitioning());
    UntilMainScene(5);
    EXPECT_EQ(MainScenes(), 1);
    EXPECT_EQ(Label("status"), nullptr);
    // Goes on well past the transition, so that a second opening still pending would be counted.
    Step(5);
    EXPECT_EQ(MainScenes(), 1);
    for (const QUrl& url : preloader->musicClipsToPreload)
        EXPECT_TRUE(Music::ClipBank::Of(*engine).IsLoaded(url)) << "the songs stay loaded for the player";
}

TEST_F(LoadingScene, ASkipDuringTheLoadStopsItAndOpensTheMainSceneOnce) {
    Frame();
    Frame();
    ASSERT_TRUE(preloader->IsLoading());
    // The second call follows at once and the third comes a second later; neither may open the
    // main scene again.
    screen->SkipLoading();
    screen->SkipLoading();
    EXPECT_FALSE(preloader->IsLoading());
    Step(1);
    screen->SkipLoading();
    Step(5);
    EXPECT_EQ(MainScenes(), 1);
    EXPECT_FALSE(preloader->IsComplete()) << "a stopped run reports no completion";
    EXPECT_EQ(Label("status"), nullptr);
    EXPECT_EQ(Label("percentage"), nullptr);
}

TEST_F(LoadingScene, ASkipDuringTheHoldOpensTheMainSceneOnceAndNoLoadingLabelRemains) {
    UntilComplete(5);
    // The hold lies between about 1.1 s and 2.9 s after loading, so 1.5 s is well inside it.
    Step(1.5); // past the run to 100 %, inside the hold
    EXPECT_EQ(Text("percentage"), "100%");
    screen->SkipLoading();
    screen->SkipLoading();
    // Six seconds outlast the rest of the hold. If the skip left the timed opening pending, the
    // main scene would load twice.
    Step(6);
    EXPECT_EQ(MainScenes(), 1);
    EXPECT_EQ(Label("status"), nullptr);
}

TEST_F(LoadingScene, AFailingClipShowsTheFailureWhereDoneWouldStandAndTheMainSceneStillOpens) {
    QTemporaryDir dir;
    // Works on a copy and replaces the second song only; the white-noise lists are handed back as
    // they were. This happens before the first frame is stepped.
    QList<QUrl> songs = preloader->musicClipsToPreload;
    songs[1] = MusicTest::WriteGarbage(dir, "broken - Velmora.ogg");
    preloader->SetClipsToPreload(songs, preloader->whiteNoise1ClipsToPreload,
                                 preloader->whiteNoise2ClipsToPreload);
    UntilComplete(5);
    ASSERT_TRUE(preloader->HasError());
    // The same 3.2 s (0.5 + 0.6 + 1.8 + 0.3) after which the full run shows its done line.
    Step(3.2);
    EXPECT_TRUE(Text("status").startsWith(QStringLiteral("加载失败: 加载 broken - Velmora 失败: ")))
        << Text("status").toStdString();
    // The long failure line stays on the screen, whole.
    Ui::Label* status = Label("status");
    ASSERT_NE(status, nullptr);
    // Text can be larger than its item, so the larger of item size and content size is taken.
    // Mapping it to the parent also takes in the label's position and scale.
    const QRectF drawn = status->mapRectToItem(status->parentItem(),
                                               QRectF(0, 0, std::max(status->width(), status->contentWidth()),
                                                      std::max(status->height(), status->contentHeight())));
    EXPECT_GE(drawn.left(), 0);
    EXPECT_LE(drawn.right(), status->parentItem()->width());
    EXPECT_LE(drawn.bottom(), status->parentItem()->height());
    UntilMainScene(5);
    EXPECT_EQ(MainScenes(), 1);
}

// What the start decodes before the loading scene exists is what the scene's first frame
// draws, at every window size: the same drawings at the same pixel sizes, none left out.
TEST_F(LoadingScene, TheDrawingsDecodedBeforeItExistsAreTheOnesItsFirstFrameDraws) {
    // Joins path and pixel size into one text, ending for example in "540x960", so that a failed
    // comparison prints something readable.
    const auto named = [](const QString& path, QSize pixels) {
        return QStringLiteral("%1 %2x%3").arg(path).arg(pixels.width()).arg(pixels.height()).toStdString();
    };
    // One base size, its exact double, a window wider than it is high, and sizes with odd
    // proportions, where scaled pictures are likely to need rounding.
    for (const QSize size : {QSize(540, 960), QSize(1080, 1920), QSize(900, 700), QSize(541, 963),
                             QSize(333, 1001), QSize(1000, 1234)}) {
        window.resize(size);
        QCoreApplication::processEvents();
        std::vector<std::string> drawn, decoded;
        QList<QQuickItem*> todo{window.contentItem()};
        // The lists are compared element by element, so FirstPictures must name the pictures in
        // the order of this walk, in which the last child comes first, and must repeat one that is
        // shown twice.
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeLast();
            todo << item->childItems();
            if (auto* image = qobject_cast<Ui::TrimmedImage*>(item); image && image->isVisible())
                drawn.push_back(named(Ui::Pictures::PathOf(image->Source()), image->SourceSize()));
        }
        for (const App::ScenePicture& picture :
             App::FirstPictures(QStringLiteral("LoadingScene"), size, window.devicePixelRatio()))
            decoded.push_back(named(picture.path, picture.pixels));
        EXPECT_EQ(decoded, drawn) << size.width() << "x" << size.height();
    }
    EXPECT_TRUE(App::FirstPictures(QStringLiteral("MainScene"), {540, 960}, 1.0).isEmpty())
        << "a later scene's first frame comes while the one before it is shown";
}

} // namespace
