/*
 * Exercises the small helpers that panels use: the guard against rapid taps, the slide and fade of
 * UIAnim, the frame multiplier that follows the number of text lines, and the height that follows
 * the text. Each fixture test loads a small scene, then moves time on with engine.Step or Ticks
 * and reads the state. Some results are checked straight after a call, without a tick, because
 * they are due at once.
 */
#include "UiFixture.h"
#include "ui/AutoHeightResizer.h"
#include "ui/ClickGuard.h"
#include "ui/GroupAlpha.h"
#include "ui/PixelPerUnitAdjuster.h"
#include "ui/Rect.h"
#include "ui/TextField.h"
#include "ui/UIAnim.h"
#include <QTest>

namespace {

using UiTest::Fixture;

// Runs no tick itself. The callers tick after a tap before they ask the guard about it.
void Tap(QWindow* window) {
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(500, 1500));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(500, 1500));
}

TEST_F(Fixture, ClickGuardBlocksRapidTapsForHalfASecond) {
    engine->SetRoots(window->contentItem(), window->contentItem()); // kept objects stay in view
    Load("Item { SceneObject { ClickGuard { objectName: \"guard\" } } }");
    auto* guard = Find<ClickGuard>("guard");
    ASSERT_EQ(ClickGuard::Instance(), guard);
    engine.Step(1);
    Tap(window.get());
    Ticks(1);
    EXPECT_FALSE(guard->IsBlocked());
    // The second tap follows the first by 0.2 and a tick, inside the half second, so it starts the
    // block. The step of 0.52 further down outlasts it.
    engine.Step(0.2);
    Tap(window.get());
    Ticks(1);
    EXPECT_TRUE(guard->IsBlocked());
    EXPECT_FALSE(guard->IsClickAllowed());
    engine.Step(0.52);
    EXPECT_FALSE(guard->IsBlocked());

    // With the guard switched off, two taps a tick apart must neither block nor be refused.
    guard->enableGuard = false;
    Tap(window.get());
    Ticks(1);
    Tap(window.get());
    Ticks(1);
    EXPECT_FALSE(guard->IsBlocked());
    EXPECT_TRUE(guard->IsClickAllowed());

    // A later copy gives way and takes its object with it.
    QQuickItem* scene = Load("Item { SceneObject { objectName: \"copy\"; ClickGuard {} } }");
    Ticks(1);
    EXPECT_EQ(ClickGuard::Instance(), guard);
    EXPECT_TRUE(scene->childItems().isEmpty());
}

// Loads a panel with a UIAnim in it and keeps pointers to the panel, the animation and the panel's
// group. The scene declares no GroupAlpha, so one has to exist by the time loading ends. A failed
// assertion in SetUp keeps the test body from running, so the tests use the pointers unchecked.
class UIAnimTest : public Fixture {
protected:
    void SetUp() override {
        Load(R"(
Item {
    width: 1080; height: 1920
    SceneObject {
        objectName: "panel"; x: 140; y: 400; width: 800; height: 900
        UIAnim { objectName: "anim" }
    }
})");
        panel = Find<Host::SceneObject>("panel");
        anim = Find<UIAnim>("anim");
        group = Ui::GroupAlpha::Find(panel);
        ASSERT_TRUE(panel && anim && group);
    }
    // Anchored positions grow upwards, so a panel that slides down gets a smaller value.
    double Y() const { return Ui::Rect::AnchoredPosition(panel).y(); }
    Host::SceneObject* panel = nullptr;
    UIAnim* anim = nullptr;
    Ui::GroupAlpha* group = nullptr;
};

TEST_F(UIAnimTest, ExitSlidesDownFadesOutAndHides) {
    const double rest = Y();
    anim->PlayExitDownAndHide();
    // Input is cut off when the exit starts, not when it ends, so a panel that is fading out takes
    // no more taps.
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksInput());
    engine.Step(0.16);
    EXPECT_LT(Y(), rest);
    EXPECT_GT(Y(), rest - 40);
    anim->PlayExitDownAndHide(); // restarts from here toward the same end
    engine.Step(0.4);
    // The end is still 40 below the resting place, not 40 below where the second call found the
    // panel. Measuring from the current place would let repeated exits drift further down.
    EXPECT_DOUBLE_EQ(Y(), rest - 40);
    EXPECT_DOUBLE_EQ(group->Alpha(), 0);
    EXPECT_FALSE(panel->IsActiveSelf());
}

TEST_F(UIAnimTest, EntranceDuringAnExitStartsOverFromTheOffset) {
    const double rest = Y();
    anim->PlayOut(false);
    engine.Step(0.16);
    const double alphaMid = group->Alpha();
    anim->PlayIn(); // the entrance starts at the offset, fully transparent
    // The entrance does not carry on from the middle of the exit: position and alpha jump to the
    // start of the slide, hence an alpha below alphaMid.
    EXPECT_NEAR(Y(), rest - 40, 1);
    EXPECT_LT(group->Alpha(), alphaMid);
    EXPECT_TRUE(group->Interactable());
    engine.Step(0.4);
    EXPECT_DOUBLE_EQ(Y(), rest);
    EXPECT_DOUBLE_EQ(group->Alpha(), 1);
    EXPECT_TRUE(panel->IsActiveSelf());
}

TEST_F(UIAnimTest, ZeroDurationArrivesAtOnceAndEndsNextFrame) {
    Ticks(1);
    anim->duration = 0;
    anim->PlayOut(false);
    EXPECT_DOUBLE_EQ(group->Alpha(), 0);
    // The values arrive within the call, yet the slide counts as running until the next tick, so
    // code that waits on IsSliding sees it both begin and end.
    EXPECT_TRUE(anim->IsSliding());
    Ticks(1);
    EXPECT_FALSE(anim->IsSliding());
}

TEST(PixelPerUnitAdjuster, MultiplierFallsWithLinesDownToItsFloor) {
    PixelPerUnitAdjuster adjuster;
    const struct {
        int lines;
        // Each line after the first takes off 0.05: five lines give 1 - 4 * 0.05 = 0.8 and nine
        // give 0.6. Twenty would give 0.05 and are held at the floor of 0.6, and no lines count as
        // one.
        double multiplier;
    } rows[] = {{0, 1}, {1, 1}, {2, 0.95}, {5, 0.8}, {9, 0.6}, {20, 0.6}};
    for (const auto& row : rows)
        EXPECT_NEAR(adjuster.TargetMultiplier(row.lines), row.multiplier, 1e-9) << row.lines << " lines";
    // The floor is applied last, so one above 1 wins even for a single line.
    adjuster.minMultiplier = 1.2;
    EXPECT_DOUBLE_EQ(adjuster.TargetMultiplier(1), 1.2);
}

TEST_F(Fixture, PixelPerUnitAdjusterFindsItsFrameAndFollowsTheText) {
    Load(R"(
Item {
    objectName: "frame"; width: 600; height: 400
    property real pixelsPerUnitMultiplier: 1
    SceneObject {
        Label { objectName: "text"; text: "一" }
        PixelPerUnitAdjuster {}
    }
})");
    auto* frame = Find<QQuickItem>("frame");
    auto* text = Find<Ui::Label>("text");
    Ticks(1);
    text->SetText(QStringLiteral("一\n二\n三\n四\n五"));
    Ticks(1);
    // Five lines give 0.8, as in the table above. Nothing in the scene tells the adjuster which
    // item is its frame or which label to follow.
    EXPECT_NEAR(frame->property("pixelsPerUnitMultiplier").toDouble(), 0.8, 1e-9);
}

// Holds a text field and a label, each with a resizer limited to 200. SetUp ends with a tick, so
// the tests start from heights already worked out.
class AutoHeightTest : public Fixture {
protected:
    void SetUp() override {
        Load(R"(
Item {
    width: 1080; height: 1920
    VTextField {
        objectName: "field"; width: 400
        AutoHeightResizer { objectName: "resizer"; maxHeight: 200 }
    }
    Label {
        objectName: "note"; y: 300; width: 400; wrapMode: Text.Wrap
        AutoHeightResizer { objectName: "noteResizer"; targetType: AutoHeightResizer.TextLabel; maxHeight: 200 }
    }
})");
        field = Find<QQuickItem>("field");
        resizer = Find<UI::AutoHeightResizer>("resizer");
        ASSERT_TRUE(field && resizer);
        Ticks(1);
    }
    QQuickItem* field = nullptr;
    UI::AutoHeightResizer* resizer = nullptr;
};

TEST_F(AutoHeightTest, EmptyFieldIsSeventyHighAndLongTextStopsAtTheLimit) {
    EXPECT_DOUBLE_EQ(field->height(), 70);
    auto* label = Find<Ui::Label>("note");
    auto* labelResizer = Find<UI::AutoHeightResizer>("noteResizer");
    EXPECT_DOUBLE_EQ(label->height(), 70);
    // Three hundred characters in a column of 400 need far more than 200. The height is read
    // without a tick, so the resizer must react to the change of text itself.
    label->SetText(QString(300, QChar(0x5b57)));
    EXPECT_DOUBLE_EQ(label->height(), 200);
    // A limit of 0 means none, and setting it measures again at once.
    labelResizer->SetMaxHeight(0);
    EXPECT_GT(label->height(), 400);
}

TEST_F(AutoHeightTest, AnElementNoWiderThanItsMarginsMeasuresAtAThousand) {
    auto* text = Ui::TextField::OnItem(field);
    text->SetText(QString(40, QChar(0x5b57)));
    resizer->SetMaxHeight(0);
    // A field this narrow has no room left inside its margins, so its own width cannot be used for
    // measuring.
    field->setWidth(20);
    resizer->CalculateHeight();
    // The expected height is the text measured at 1000 plus 40 for the margins, and not less than
    // 50.
    EXPECT_DOUBLE_EQ(field->height(), std::max(50.0, text->PreferredHeight(1000) + 40));
}

} // namespace
