#include "character/AnimController.h"
#include "chat/SystemSettingsPanel.h"
#include "host/SceneManager.h"
#include "platform/AudioEngine.h"
#include "support/SceneItems.h"
#include "support/TestEngine.h"
#include "ui/Button.h"
#include "ui/GroupAlpha.h"
#include "ui/TooltipPlayer.h"
#include "unlocks/ClickUnlockManager.h"
#include "unlocks/KeywordUnlockManager.h"
#include "unlocks/LinkageUnlockManager.h"
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Types = Backpack::ClickUnlockTypes;

/// The real main scene in an offscreen window, on a day without login rewards.
struct UnlockScene : ::testing::Test {
    TestSupport::TestEngine engine{QDateTime(QDate(2026, 3, 2), QTime(10, 0))};
    QQuickWindow window;

    void Load() {
        engine->SetService<Platform::AudioEngine>(
            std::make_shared<Platform::AudioEngine>(Platform::AudioEngine::Mode::Loopback));
        engine->Settings().SetInt(QStringLiteral("FirstVisitDialog_Version"), 1);
        window.resize(1080, 1920);
        engine->SetRoots(window.contentItem(), nullptr);
        ASSERT_TRUE(engine->Scenes().LoadScene(QStringLiteral("MainScene")));
        engine.Step(1.2); // the login overlay fades once the platform's check has passed
    }
    QQuickItem* Item(const QString& name) { return TestSupport::FindItem(window.contentItem(), name); }
    Ui::Button* Named(const QString& name) { return qobject_cast<Ui::Button*>(Item(name)); }
    /// A real press and release at a point of the window.
    void Tap(QPoint at) {
        QTest::mousePress(&window, Qt::LeftButton, {}, at);
        engine.Ticks(1);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
        engine.Ticks(1);
    }
    /// A point of Brimmo's drawing (its 720 x 960 viewBox) in the window.
    QPoint OnFigure(QPointF point) {
        return Item(QStringLiteral("characterFront"))->mapToScene(point).toPoint();
    }
    static QPoint CentreOf(const QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    QRectF SceneRect(const QQuickItem* item) const {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    int Stored(const char* key) { return engine->Settings().GetInt(QLatin1String(key)); }
};

// Where the drawing shows the head, the tie on the chest and the two resting gloves (their
// tips, above the chat), a touch counts for that part; the left sleeve is left to the held
// touch and counts for none.
TEST_F(UnlockScene, TouchesOnTheDrawnHeadChestAndGlovesCountForThoseParts) {
    Load();
    auto* clicks = engine->FindObjectOfType<Backpack::ClickUnlockManager>();
    ASSERT_TRUE(clicks);
    struct Touch {
        QPointF at;
        Backpack::BodyPart part;
    };
    const Touch touches[] = {
        {{360, 230}, Types::Head},  // the pillow head's middle
        {{360, 540}, Types::Chest}, // the tie's knot
        {{262, 716}, Types::Hand},  // the right glove on the desk
        {{458, 716}, Types::Hand},  // the left one
    };
    int expected[3] = {0, 0, 0};
    for (const Touch& t : touches) {
        Tap(OnFigure(t.at));
        ++expected[t.part];
        for (int part = 0; part < 3; ++part)
            EXPECT_EQ(clicks->GetClickCount(Backpack::BodyPart(part)), expected[part])
                << "after a touch at " << t.at.x() << "," << t.at.y();
        engine.Step(0.2);
    }
    auto* touch = engine->FindObjectOfType<AnimController>();
    const QPoint sleeve = CentreOf(Item(QStringLiteral("sleeveTouch")));
    QTest::mousePress(&window, Qt::LeftButton, {}, sleeve);
    engine.Ticks(1);
    EXPECT_TRUE(touch->isBeingTouched);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, sleeve);
    engine.Ticks(1);
    for (int part = 0; part < 3; ++part)
        EXPECT_EQ(clicks->GetClickCount(Backpack::BodyPart(part)), expected[part]);
}

TEST_F(UnlockScene, TheSealsTailOpensTheLittleSealOnceWithOneNotice) {
    Load();
    Ui::Button* tail = Named(QStringLiteral("seal_tail"));
    auto* notice = Item(QStringLiteral("unlockTooltip"));
    ASSERT_TRUE(tail && notice);
    auto* player = Host::SceneObject::Of(notice)->GetComponent<Ui::TooltipPlayer>();
    Tap(CentreOf(tail));
    EXPECT_EQ(Stored("ClickAccessoryUnlock_501"), 1);
    EXPECT_EQ(player->Showing(), QStringLiteral("已解锁【小海豹】"));
    Tap(CentreOf(tail));
    EXPECT_EQ(player->Queued(), 0) << "a later click on the tail does nothing";
    EXPECT_TRUE(Named(QStringLiteral("item_小海豹"))->IsActiveSelf());
    EXPECT_FALSE(Named(QStringLiteral("lock_小海豹"))->IsActiveSelf());
}

// The memo rule reads the scene's memo list: three tasks ticked at once, seen when the memo
// panel loads them, open the memo board behind its lock; ten would be needed for the lights.
TEST_F(UnlockScene, ThreeTickedMemosOpenTheMemoBoardOnceTheMemoPanelHasLoadedThem) {
    const QString task = QStringLiteral(
        R"({"content": "%1", "isCompleted": true, "createdAt": 1771030802, "updatedAt": 1771030802})");
    engine->Settings().SetString(
        QStringLiteral("Velmora_MemoData"),
        QStringLiteral(R"({"version": 1, "tasks": [%1, %2, %3], "lastSavedAt": 1771030802})")
            .arg(task.arg(QStringLiteral("买牛奶")), task.arg(QStringLiteral("写周报")),
                 task.arg(QStringLiteral("交电费"))));
    Load();
    engine.Step(1.5);
    EXPECT_EQ(Stored("MemoUnlock_0"), 0) << "nothing is counted before the memo list is loaded";
    Named(QStringLiteral("open_memo"))->Click();
    engine.Step(1.5);
    EXPECT_EQ(Stored("MemoUnlock_TotalCompleted"), 3);
    EXPECT_EQ(Stored("MemoUnlock_0"), 1);
    EXPECT_EQ(Stored("MemoUnlock_1"), 0);
    Ui::Button* board = Named(QStringLiteral("item_便签板"));
    EXPECT_TRUE(board->IsActiveSelf() && board->Interactable());
    EXPECT_FALSE(Named(QStringLiteral("lock_便签板"))->IsActiveSelf());
    EXPECT_TRUE(Named(QStringLiteral("lock_灯串"))->IsActiveSelf());
    EXPECT_TRUE(Named(QStringLiteral("item_灯串"))->IsActiveSelf())
        << "the lights stay in place behind their lock";
}

// While the settings card is open, an unlock notice of any form, once it is more than half
// shown, never covers the key field; with the card closed it rests over the sky again.
TEST_F(UnlockScene, TheNoticeStaysClearOfTheKeyFieldWhileTheSettingsCardIsOpen) {
    Load();
    auto* settings = engine->FindObjectOfType<DeepSeek::SystemSettingsPanel>();
    QQuickItem* key = Item(QStringLiteral("apiKeyInput"));
    QQuickItem* notice = Item(QStringLiteral("unlockTooltip"));
    ASSERT_TRUE(settings && key && notice);
    const QPointF rest = SceneRect(notice).center();
    settings->ShowPanel();
    engine.Step(1);
    engine->FindObjectOfType<Backpack::KeywordUnlockManager>()->ShowUnlockTooltip(QStringLiteral("蝴蝶结"));
    engine->FindObjectOfType<Backpack::LinkageUnlockManager>()->ShowUnlockTooltip(QStringLiteral("星星领带"));
    int seen = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        engine.Ticks(1);
        if (!notice->isVisible() || Ui::GroupAlpha::On(notice)->Alpha() < 0.5)
            continue;
        ++seen;
        EXPECT_FALSE(SceneRect(notice).intersects(SceneRect(key)))
            << "at frame " << frame << ", the notice's top at " << SceneRect(notice).top();
    }
    EXPECT_GT(seen, 60 * 4) << "both notices were shown";
    settings->ClosePanel();
    engine.Step(1);
    engine->FindObjectOfType<Backpack::KeywordUnlockManager>()->ShowUnlockTooltip(QStringLiteral("蝴蝶结"));
    engine.Ticks(1);
    EXPECT_LT(QLineF(SceneRect(notice).center(), rest).length(), 60) << "back over the sky";
}

} // namespace
