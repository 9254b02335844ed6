#include "app/QmlPlugins.h"
#include "host/SceneManager.h"
#include "platform/AudioEngine.h"
#include "platform/PlatformStandIn.h"
#include "support/TestEngine.h"
#include "ui/TooltipPlayer.h"
#include <QImage>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace {

// The real main scene held back by the platform: the overlay stays over the room, and what
// shows up by itself meanwhile (an unlock's note) stays under its dimming.
TEST(LoginOverMainScene, TheUnlockNoteStaysUnderTheOverlay) {
    TestSupport::TestEngine engine{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    engine->SetService<Platform::AudioEngine>(
        std::make_shared<Platform::AudioEngine>(Platform::AudioEngine::Mode::Loopback));
    auto script = Platform::PlatformStandIn::ParseScript(R"({"compliance": [{"code": 1050}]})", nullptr);
    ASSERT_TRUE(script);
    engine->SetService<Platform::GamePlatform>(std::make_shared<Platform::PlatformStandIn>(
        engine->DataPath(QStringLiteral("platform_standin.json")), engine->Clock(), *script));
    QQuickWindow window;
    window.resize(1080, 1920);
    engine->SetRoots(window.contentItem(), nullptr);
    ASSERT_TRUE(engine->Scenes().LoadScene(QStringLiteral("MainScene")));
    engine.Step(1.2);

    QQuickItem* scene = engine->Scenes().CurrentScene();
    auto* overlay = scene->findChild<QQuickItem*>(QStringLiteral("logPanel"));
    auto* note = scene->findChild<QQuickItem*>(QStringLiteral("unlockTooltip"));
    ASSERT_TRUE(overlay && note);
    ASSERT_TRUE(overlay->isVisible());
    auto* player = note->findChild<Ui::TooltipPlayer*>();
    ASSERT_TRUE(player);
    player->Show(QStringLiteral("新饰品已解锁: 鞭炮"), 5);
    engine.Step(1);
    ASSERT_TRUE(note->isVisible());

    // The note's paper, a little inside its rounded edge, is dimmed like the room around it.
    const QImage picture = window.grabWindow();
    const QPointF inside = note->mapToScene(QPointF(note->width() / 2, 12));
    const QColor paper = picture.pixelColor(inside.toPoint());
    EXPECT_LT(paper.lightness(), 180) << paper.name().toStdString();
}

} // namespace
