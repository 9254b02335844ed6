/*
 * Drives scene objects and components through the engine and compares the order of their lifecycle
 * hooks with a shared journal. Components are built and named on objects the engine does not know
 * yet, and Adopt then wakes them; ticks bring the start and frame hooks. Further tests cover
 * single instances, teardown, settings reaching the disk and scene loading.
 */
#include "host/Component.h"
#include "host/Engine.h"
#include "host/SceneManager.h"
#include "host/SceneObject.h"
#include "support/TestEngine.h"
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Shared by all recorders and outliving any engine, so hooks that run during teardown can still be
// checked afterwards. Each test that reads it must clear it first.
QStringList journal;

class Recorder : public Host::Component {
    Q_OBJECT
public:
    using Host::Component::Component;
    QString name;
    void Awake() override { journal << name + QStringLiteral(".wake"); }
    void OnEnable() override { journal << name + QStringLiteral(".enable"); }
    void Start() override { journal << name + QStringLiteral(".start"); }
    void Update() override { journal << name + QStringLiteral(".frame"); }
    void OnDisable() override { journal << name + QStringLiteral(".disable"); }
    void OnDestroy() override { journal << name + QStringLiteral(".destroy"); }
};

class Single : public Host::Component {
    Q_OBJECT
public:
    using Host::Component::Component;
    // The claim is made on waking, so the first to wake becomes the instance and a later one has
    // its object destroyed.
    void Awake() override { Host()->ClaimInstance(this, true); }
};

/// Takes another object with it when it goes.
class TakesAlong : public Host::Component {
    Q_OBJECT
public:
    using Host::Component::Component;
    // A QPointer turns null by itself if the other object is deleted first, so the hook never
    // passes on a dangling pointer.
    QPointer<QObject> other;
    void OnDestroy() override {
        journal << QStringLiteral("along.destroy");
        Host()->Destroy(other);
    }
};

Recorder* AddRecorder(Host::SceneObject* object, const QString& name) {
    auto* r = new Recorder(object);
    // The hooks put the name into the journal, so it must be set before the object is adopted and
    // wakes.
    r->name = name;
    return r;
}

class HostLifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    TestSupport::TestEngine engine;
};

TEST_F(HostLifecycle, AllWakesComeBeforeAllStartsAndInactiveObjectsWaitForActivation) {
    Host::SceneObject scene;
    auto* a = new Host::SceneObject(&scene);
    auto* b = new Host::SceneObject(&scene);
    b->SetActive(false);
    AddRecorder(a, QStringLiteral("a"));
    AddRecorder(b, QStringLiteral("b"));
    auto* c = AddRecorder(a, QStringLiteral("c"));
    // A disabled component on an active object still wakes, but gets no enable, start or frame. As
    // it was never enabled, its destruction below brings c.destroy without c.disable.
    c->SetEnabled(false);
    engine->Adopt(&scene);
    EXPECT_EQ(journal, QStringList({"a.wake", "c.wake", "a.enable"}));
    journal.clear();
    engine.Ticks(1);
    EXPECT_EQ(journal, QStringList({"a.start", "a.frame"}));
    journal.clear();
    b->SetActive(true);
    engine.Ticks(1);
    // b catches up on all its missed hooks before the frame hooks of that tick begin, so its start
    // comes ahead of a.frame.
    EXPECT_EQ(journal, QStringList({"b.wake", "b.enable", "b.start", "a.frame", "b.frame"}));
    journal.clear();
    b->SetActive(false);
    engine->Destroy(a);
    EXPECT_EQ(journal, QStringList({"b.disable", "a.disable", "a.destroy", "c.destroy"}));
}

// Activity is kept between frames: every change of an object's way up must still turn it.
TEST_F(HostLifecycle, FrameHooksFollowEveryChangeOfTheWayUp) {
    Host::SceneObject scene;
    auto* on = new Host::SceneObject(&scene);
    auto* off = new Host::SceneObject(&scene);
    off->SetActive(false);
    auto* holder = new QQuickItem(on); // a plain item between scene objects
    auto* object = new Host::SceneObject(holder);
    // Only the QObject parent changes; `holder` stays the visual parent, which is what activity
    // follows. Without this, deleting `holder` below would delete the object and its recorder too.
    object->setParent(&scene); // outlives `holder`
    auto* r = AddRecorder(object, QStringLiteral("r"));
    engine->Adopt(&scene);
    const auto frames = [&] {
        journal.clear();
        engine.Ticks(1);
        return journal.contains(QStringLiteral("r.frame"));
    };
    ASSERT_TRUE(frames());
    // The steps build on each other and must keep their order. The expected result flips at each
    // one, from true at the start, so an activity value left over from the step before fails at
    // once.
    const struct {
        const char* change;
        std::function<void()> make;
        bool runs;
    } steps[] = {
        {"its plain item moved under an inactive object", [&] { holder->setParentItem(off); }, false},
        {"that object switched on", [&] { off->SetActive(true); }, true},
        {"and off again", [&] { off->SetActive(false); }, false},
        {"its plain item moved back", [&] { holder->setParentItem(on); }, true},
        {"moved under the inactive one again", [&] { holder->setParentItem(off); }, false},
        {"its plain item deleted: nothing above it", [&] { delete holder; }, true},
        {"itself moved under the inactive object", [&] { object->setParentItem(off); }, false},
        {"the component given to an active object", [&] { r->setParent(on); }, true},
        {"and back to its own", [&] { r->setParent(object); }, false},
    };
    for (const auto& step : steps) {
        step.make();
        // Asked for both directly and through a real tick, since the answer and the calling of the
        // frame hook could disagree.
        EXPECT_EQ(r->IsActiveAndEnabled(), step.runs) << step.change;
        EXPECT_EQ(frames(), step.runs) << step.change;
    }
}

TEST_F(HostLifecycle, ALaterCopyOfASingleInstanceDestroysItsOwnObject) {
    Host::SceneObject scene;
    auto* first = new Host::SceneObject(&scene);
    auto* second = new Host::SceneObject(&scene);
    auto* one = new Single(first);
    new Single(second);
    // Turns null when the object is deleted; the plain pointer could not be tested after that.
    QPointer<Host::SceneObject> secondGuard(second);
    engine->Adopt(&scene);
    engine.Ticks(1);
    EXPECT_EQ(engine->Instance<Single>(), one);
    EXPECT_TRUE(secondGuard.isNull());
    EXPECT_EQ(engine->FindObjectsOfType<Single>().size(), 1);
}

TEST_F(HostLifecycle, AThrowingHookIsLoggedAndTheOthersRun) {
    class Thrower : public Host::Component {
    public:
        using Host::Component::Component;
        void Update() override { throw std::runtime_error("boom"); }
    };
    Host::SceneObject scene;
    // Added ahead of the recorder, so the recorder's frame hook depends on the exception being
    // caught. Two entries show that the second tick is not lost either.
    new Thrower(&scene);
    AddRecorder(&scene, QStringLiteral("r"));
    engine->Adopt(&scene);
    journal.clear();
    engine.Ticks(2);
    EXPECT_EQ(journal.count(QStringLiteral("r.frame")), 2);
}

TEST_F(HostLifecycle, SelfCreatingInstanceSurvivesAndIsRemadeAfterDestruction) {
    auto* first = engine->SelfCreatingInstance<Single>("Single");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner()->parentItem(), engine->PersistentRoot());
    EXPECT_EQ(engine->SelfCreatingInstance<Single>("Single"), first);
    engine->Destroy(first->Owner());
    auto* second = engine->SelfCreatingInstance<Single>("Single");
    // Not compared with `first`, which points to a destroyed component whose address may be used
    // again.
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->Owner()->objectName(), QStringLiteral("Single"));
}

TEST(HostTeardown, AnEngineEndsCleanlyWhenADestroyHookDestroysAnotherKeptObject) {
    journal.clear();
    {
        // The inner block ends the engine before the journal is read. The count of exactly 1 for
        // the second object shows that teardown neither misses it nor destroys it again after the
        // first one's hook has taken it.
        TestSupport::TestEngine engine;
        // Two objects kept across scenes; the first one's destroy hook takes the second.
        auto* first = new Host::SceneObject(engine->PersistentRoot());
        auto* second = new Host::SceneObject(engine->PersistentRoot());
        first->AddComponent<TakesAlong>()->other = second;
        AddRecorder(second, QStringLiteral("second"));
        engine->Adopt(second);
        engine.Ticks(1);
    }
    EXPECT_EQ(journal.count(QStringLiteral("along.destroy")), 1);
    EXPECT_EQ(journal.count(QStringLiteral("second.destroy")), 1);
}

TEST(HostSettings, PauseAndQuitPutEveryChangeOnDisk) {
    QTemporaryDir dir;
    const QString db = QDir(dir.path()).filePath(QStringLiteral("settings.db"));
    TestSupport::TestEngine engine({}, dir.path(), true);
    engine->Settings().SetInt(QStringLiteral("beforePause"), 1); // never saved by hand
    engine->Pause(true);
    // A second Settings object opens the same database, so it sees only what has reached the disk,
    // not what the engine holds in memory.
    EXPECT_EQ(Platform::Settings(db).GetInt(QStringLiteral("beforePause")), 1);
    engine->Pause(false);
    engine->Settings().SetInt(QStringLiteral("beforeQuit"), 2);
    engine->Quit();
    EXPECT_EQ(Platform::Settings(db).GetInt(QStringLiteral("beforeQuit")), 2);
}

// A scene prepared ahead (its file compiling on the loader's thread, possibly unfinished)
// loads like any other: the same scene, the same refusal of a broken or missing file, and
// preparing one scene does not stand in for another.
TEST(HostScenes, APreparedSceneLoadsAsAnyOtherAndABrokenOrMissingOneIsStillRefused) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const char* text) {
        QFile file(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        // A failed ASSERT returns from this lambda only, not from the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("First.qml", "import QtQuick\nItem { objectName: \"first\"; Item { Item {} } }\n");
    write("Second.qml", "import QtQuick\nItem { objectName: \"second\" }\n");
    write("Broken.qml", "import QtQuick\nItem { objectName: \n");
    TestSupport::TestEngine engine;
    engine->Scenes().SetScenePrefix(QUrl::fromLocalFile(dir.path() + u'/').toString());
    // The rows run on one engine, so `shown` depends on the rows before: a refused load leaves the
    // earlier scene current. Rows three and five prepare one scene and load another, which must
    // give the one loaded.
    const struct {
        const char* prepared;
        const char* loaded;
        bool loads;
        const char* shown; // the current scene afterwards
    } rows[] = {
        {"First", "First", true, "first"},   {"Broken", "Broken", false, "first"},
        {"First", "Second", true, "second"}, {"Missing", "Missing", false, "second"},
        {"Second", "First", true, "first"},
    };
    for (const auto& row : rows) {
        engine->Scenes().PrepareScene(QString::fromLatin1(row.prepared));
        EXPECT_EQ(engine->Scenes().LoadScene(QString::fromLatin1(row.loaded)), row.loads) << row.loaded;
        ASSERT_TRUE(engine->Scenes().CurrentScene());
        EXPECT_EQ(engine->Scenes().CurrentScene()->objectName(), QString::fromLatin1(row.shown))
            << row.loaded;
    }
}

} // namespace

#include "HostLifecycleTest.moc"
