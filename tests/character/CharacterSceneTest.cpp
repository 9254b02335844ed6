/*
 * Loads a QML character scene into a window and checks that the names the drivers rely on exist
 * and that five poses render differently. SetUp redirects Qt's messages into a shared list before
 * it loads the scene, so warnings raised while loading count as well, and both tests end by
 * requiring that list to be empty. The tests then drive the animator, controller and touch area
 * found in the scene, and step the clock between pictures.
 */
#include "character/AnimController.h"
#include "character/TouchArea.h"
#include "host/Animator.h"
#include "host/Engine.h"
#include "host/SceneManager.h"
#include "support/TestEngine.h"
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

// Statically linked QML plugins need this reference, or the linker may drop them and the scene's
// imports fail.
Q_IMPORT_QML_PLUGIN(Velmora_HostPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_CharacterPlugin)

namespace {

// Global because a Qt message handler is a plain function and cannot capture the fixture; SetUp
// empties it for each test.
QStringList problems;
void Capture(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // The enum is not ordered by severity: QtInfoMsg is 4 and QtWarningMsg is 1, so info messages
    // are collected too and debug ones are dropped.
    if (type >= QtWarningMsg)
        problems << text;
}

/// The stand-in character scene in an offscreen window, on the stepped clock.
struct CharacterScene : ::testing::Test {
    TestSupport::TestEngine engine;
    QQuickWindow window;
    QtMessageHandler previous = nullptr;
    Host::Animator* animator = nullptr;
    AnimController* controller = nullptr;

    void SetUp() override {
        problems.clear();
        previous = qInstallMessageHandler(Capture);
        window.resize(600, 800);
        // The roots must be set before the scene is loaded, as the loaded items need a place in
        // the window.
        engine->SetRoots(window.contentItem(), nullptr);
        engine->Scenes().SetScenePrefix(QStringLiteral("qrc:/tests/character/"));
        // If this fails, the test body is skipped but TearDown still runs and puts the earlier
        // message handler back.
        ASSERT_TRUE(engine->Scenes().LoadScene(QStringLiteral("CharacterScene")));
        animator = engine->FindObjectOfType<Host::Animator>();
        controller = engine->FindObjectOfType<AnimController>();
        ASSERT_TRUE(animator && controller);
        engine.Ticks(1);
    }
    void TearDown() override { qInstallMessageHandler(previous); }

    // Also writes the picture to a "poses" folder under the working directory, so that a failed
    // comparison can be looked at.
    QImage Shot(const QString& name) {
        QImage image = window.grabWindow();
        QDir().mkpath(QStringLiteral("poses"));
        image.save(QStringLiteral("poses/%1.png").arg(name));
        return image;
    }
};

TEST_F(CharacterScene, LoadsWithEveryNameTheDriversUseAndNoWarnings) {
    EXPECT_EQ(animator->LayerIndex("Base Layer"), 0);
    EXPECT_EQ(animator->LayerIndex("Face"), 1);
    for (const char* state :
         {"idle", "Idle", "ExitSupervision", "Head_Clicked", "Chest_Clicked", "Hand_Clicked"})
        EXPECT_TRUE(animator->HasState(0, state)) << state;
    EXPECT_TRUE(animator->HasState(1, "face_idle"));
    EXPECT_EQ(animator->Parameters().size(), 14u);
    EXPECT_TRUE(controller->IsEnabled());
    EXPECT_EQ(controller->touchAreaComponent->objectName(), QString()) << "the scene's own TouchArea";
    EXPECT_EQ(controller->touchAreaComponent->parent()->objectName(), "touchArea");
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

TEST_F(CharacterScene, EachPoseLooksDifferent) {
    engine.Step(0.5);
    const QImage idle = Shot(QStringLiteral("idle"));

    animator->SetTrigger(QStringLiteral("blink"));
    engine.Step(0.12);
    EXPECT_EQ(animator->GetCurrentStateInfo(1).name, "blink");
    const QImage blink = Shot(QStringLiteral("blink"));

    // Lets the blink pass before the mouth moves, so the speaking picture does not show closed
    // eyes.
    engine.Step(0.5);
    controller->OnStartSpeaking();
    engine.Step(0.2);
    EXPECT_EQ(animator->GetCurrentStateInfo(1).name, "talk");
    const QImage speak = Shot(QStringLiteral("speak"));
    controller->OnStopSpeaking();

    controller->touchAreaComponent->OnPointerDown();
    engine.Step(0.8);
    const QImage touched = Shot(QStringLiteral("touched"));
    controller->touchAreaComponent->OnPointerUp();

    controller->OnThinking();
    // About 2.12 s have been stepped before this, so a blink due at 3 s is over when the picture
    // is taken at about 3.62 s.
    engine.Step(1.5); // past the blink that falls due meanwhile
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "thinking");
    const QImage thinking = Shot(QStringLiteral("thinking"));

    const std::vector<QImage> poses{idle, blink, speak, touched, thinking};
    // Compares each pair once: five poses give ten comparisons.
    for (size_t i = 0; i < poses.size(); ++i)
        for (size_t j = i + 1; j < poses.size(); ++j)
            EXPECT_NE(poses[i], poses[j]) << i << " and " << j;
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

} // namespace
