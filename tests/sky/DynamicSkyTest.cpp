/*
 * Runs a sky scene on simulated time and checks the change from one period to the next, the tints
 * that come with it, the bird pool and a sky with nothing set. SKY is a QML template; Build fills
 * in extra settings, loads it and runs one frame, so the sky has started before a test looks at
 * it. The derived fixtures only pick the starting time: half a minute before dusk, or seven in the
 * morning.
 */
#include "sky/DynamicSky.h"
#include "UiFixture.h"
#include "sky/BirdMovement.h"
#include "ui/Sprite.h"
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Velmora_SkyPlugin)

namespace {

// A sky with every piece set, on the built-in periods unless `settings` says otherwise.
const char* const SKY = R"(import Velmora.Sky
Item {
    width: 1080; height: 1920
    component Fade: SceneObject { SpriteImage { width: 10; height: 10 } }
    SpriteImage { id: main; objectName: "main" }
    SceneObject { id: m; objectName: "m" }
    SceneObject { id: n; objectName: "n" }
    SceneObject { id: d; objectName: "d" }
    SceneObject { id: nt; objectName: "nt" }
    Fade { id: fm; objectName: "fm" }
    Fade { id: fn; objectName: "fn" }
    Fade { id: fd; objectName: "fd" }
    Fade { id: fnt; objectName: "fnt" }
    SceneObject { id: cloud; objectName: "sceneCloud"; SpriteImage { width: 10; height: 10 } }
    SpriteImage { id: pane; objectName: "window" }
    SceneObject { id: elements; x: 500; y: 500 }
    Component { id: cloudT; SceneObject { active: false; width: 20; height: 10; SpriteImage { anchors.fill: parent } } }
    Component { id: birdT; SceneObject { active: false; width: 10; height: 10 } }
    Component { id: starT; SceneObject { active: false; width: 10; height: 10; SpriteImage { anchors.fill: parent } } }
    DynamicSky {
        objectName: "sky"
        skyRenderer: main
        morningObj: m; noonObj: n; duskObj: d; nightObj: nt
        nextMorningObj: fm; nextNoonObj: fn; nextDuskObj: fd; nextNightObj: fnt
        clouds: [cloud]
        windows: [pane]
        cloudTemplate: cloudT; birdTemplate: birdT; starTemplate: starT
        dynamicElementsParent: elements
        %1
    }
})";

class SkyFixture : public UiTest::Fixture {
protected:
    explicit SkyFixture(QTime at)
        : Fixture(QDateTime(QDate(2026, 2, 14), at)) {}
    void Build(const char* settings = "") {
        // The placeholder sits inside the DynamicSky element, so `settings` must be QML property
        // lines such as "worldUnit: 1; birdSpawnInterval: 0.5". An empty string leaves the
        // defaults.
        Load(QString::fromUtf8(SKY).arg(QString::fromUtf8(settings)).toUtf8());
        sky = Find<DynamicSky>("sky");
        ASSERT_TRUE(sky);
        Ticks(1);
    }
    Host::SceneObject* Object(const char* name) const { return Find<Host::SceneObject>(name); }
    DynamicSky* sky = nullptr;
};

struct BeforeDusk : SkyFixture {
    BeforeDusk()
        : SkyFixture(QTime(15, 59, 30)) {}
};

TEST_F(BeforeDusk, TheChangeToDuskEndsWithin62SecondsOfFourWithTheCloudsTinted) {
    Build();
    EXPECT_EQ(sky->CurrentTimeName(), QStringLiteral("中午"));
    EXPECT_TRUE(Object("n")->IsActiveSelf());
    EXPECT_EQ(sky->ActiveClouds().size(), 5);
    // The steps end at 16:01:02. The first check falls at 16:00:30, a minute after the start, and
    // the change takes about two seconds, so it is over well before that.
    engine.Step(30 + 60 + 2); // 16:00 plus the longest wait for the check and the change
    EXPECT_FALSE(sky->IsTransitioning());
    EXPECT_EQ(sky->CurrentTimeName(), QStringLiteral("黄昏"));
    EXPECT_TRUE(Object("d")->IsActiveSelf());
    EXPECT_FALSE(Object("n")->IsActiveSelf());
    EXPECT_FALSE(Object("fd")->IsActiveSelf()) << "the fade layer goes when the change ends";
    const QColor dusk = QColor::fromRgbF(1, 0.8f, 0.6f, 1);
    // Asserted before the loop, which would pass without checking anything on an empty list. The
    // count also shows that the five clouds of noon gave way to the two of dusk.
    ASSERT_EQ(sky->ActiveClouds().size(), 2);
    for (const auto& c : sky->ActiveClouds())
        EXPECT_EQ(c->findChild<Ui::Sprite*>()->Color(), dusk);
    EXPECT_EQ(Object("sceneCloud")->findChild<Ui::Sprite*>()->Color(), dusk);
    // Window tints move in steps, so the expected colour goes through TintStep as well; the cloud
    // colours above are compared exactly.
    EXPECT_EQ(Find<Ui::Sprite>("window")->Color(), DynamicSky::TintStep(QColor::fromRgbF(1, 0.6f, 0.4f)));
}

TEST_F(BeforeDusk, TheFadeLayerRisesDuringTheChange) {
    Build();
    // Just past the check at 60 seconds, so the change has begun but has hardly moved.
    engine.Step(60.1); // the first check, at 16:00:30
    ASSERT_TRUE(sky->IsTransitioning());
    auto* fade = Object("fd")->findChild<Ui::Sprite*>();
    EXPECT_TRUE(Object("fd")->IsActiveSelf());
    engine.Step(1);
    // One second is half of the two-second change. The tolerance of 0.05 covers the tenth of a
    // second that may have run before: 0.1 / 2 = 0.05.
    EXPECT_NEAR(fade->Alpha(), 0.5, 0.05);
    EXPECT_TRUE(Object("n")->IsActiveSelf()) << "the old sky stays until the end";
}

struct Morning : SkyFixture {
    Morning()
        : SkyFixture(QTime(7, 0)) {}
};

TEST_F(Morning, ABirdFliesAbout3Point3SecondsAndGoesBackToThePool) {
    Build("worldUnit: 1");
    ASSERT_EQ(sky->ActiveBirds().size(), 3);
    // The plain pointer stays usable after the landing because the bird is switched off and kept
    // for reuse, not destroyed.
    auto* bird = qobject_cast<Host::SceneObject*>(sky->ActiveBirds().first().data());
    int frames = 0;
    // The limit of 600 frames, ten seconds, keeps a bird that does not land from hanging the test.
    while (bird->IsActiveSelf() && frames < 600) {
        Ticks(1);
        ++frames;
    }
    // 1 / 0.3 is about 3.33 seconds, or 200 frames; two frames either way are allowed.
    EXPECT_NEAR(frames / 60.0, 1 / 0.3, 1 / 30.0);
    EXPECT_FALSE(sky->ActiveBirds().contains(bird));
    EXPECT_NEAR(bird->scale(), 0.7, 1e-6) << "ready for its next flight";
}

TEST_F(Morning, WithTwoBirdsFlyingNoneSpawns) {
    Build("worldUnit: 1; birdSpawnInterval: 0.5");
    engine.Step(3.5); // the first three have landed
    ASSERT_EQ(sky->ActiveBirds().size(), 0);
    sky->SpawnBirds(2);
    // Three spawn intervals of 0.5 seconds pass, yet a flight lasts about 3.3, so both birds are
    // still up each time and nothing may be added.
    engine.Step(1.5);
    EXPECT_EQ(sky->ActiveBirds().size(), 2);
}

TEST_F(Morning, WithOneBirdASpawnAddsOneOrTwo) {
    Build("worldUnit: 1; birdSpawnInterval: 0.5");
    engine.Step(3.5);
    sky->SpawnBirds(1);
    ASSERT_EQ(sky->ActiveBirds().size(), 1);
    // Long enough for one spawn interval of 0.5 seconds but not for two, so the one bird is joined
    // by a single batch of one or two: two or three in all.
    engine.Step(0.55);
    EXPECT_GE(sky->ActiveBirds().size(), 2);
    EXPECT_LE(sky->ActiveBirds().size(), 3);
}

TEST_F(Morning, MissingSkyObjectsAreSaidOnceAndSkipped) {
    // Static because a message handler is a plain function pointer and its lambda cannot capture.
    // The value outlives the test, so it is set back to 0 for a repeated run.
    static int warnings = 0;
    warnings = 0;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
            if (type == QtWarningMsg)
                ++warnings;
        });
    Load(R"(import Velmora.Sky
Item { DynamicSky { objectName: "bare" } })");
    auto* bare = Find<DynamicSky>("bare");
    Ticks(1);
    const int atStart = warnings;
    EXPECT_EQ(atStart, 9) << "the eight objects and the renderer";
    bare->ForceSetTimeConfigWithTransition(bare->GetTimeConfigByName(QStringLiteral("夜晚")));
    // Longer than the two-second change, so the forced move to night has ended and its name can be
    // checked even though there is no sky object to show.
    engine.Step(3);
    // The handler belongs to the whole process, so the previous one goes back before the checks.
    qInstallMessageHandler(previous);
    EXPECT_EQ(bare->CurrentTimeName(), QStringLiteral("夜晚"));
    EXPECT_LE(warnings - atStart, 2) << "only the sky pictures that are not set";
}

} // namespace
