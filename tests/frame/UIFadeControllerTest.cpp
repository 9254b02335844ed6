/*
 * Drives UIFadeController with real mouse events on a small scene and checks when the interface
 * hides, wakes or stays. A press in the drag area starts a gesture, moves preview the alpha, and
 * the release either springs back or starts a timed fade. After a fade comes a short pause that
 * refuses new drags, so tests that hide first must wait it out, as Hide does. The return button
 * and the listed component switch along with the faded state.
 */
#include "frame/UIFadeController.h"
#include "UiFixture.h"
#include <QTest>

namespace {

class UIFadeControllerTest : public UiTest::Fixture {
protected:
    // The drag area covers y 200 to 1200 and the interface's button x 100 to 400, so the default x
    // of 540 in Press misses the button. The nested ModalPanel is left out of checkPanels on
    // purpose of the later test that opens its parent.
    void SetUp() override {
        Load(R"(import Velmora.Frame
Item {
    width: 1080; height: 1920
    SceneObject {
        anchors.fill: parent
        GroupAlpha { id: group; objectName: "group" }
        VButton { objectName: "uiButton"; x: 100; y: 500; width: 300 }
        SceneObject { id: clock; ButtonCooldown { id: ticking; objectName: "ticking" } }
    }
    SceneObject { id: panel; objectName: "panel"; active: false }
    SceneObject {
        objectName: "placedParent"; active: false
        SceneObject { ModalPanel {} }
    }
    Item { id: area; y: 200; width: 1080; height: 1000 }
    VButton { id: back; objectName: "back"; x: 800; y: 40; width: 200 }
    SceneObject {
        UIFadeController {
            objectName: "fade"
            targetGroup: group; dragArea: area; returnButton: back
            checkPanels: [panel]
            disableComponents: [ticking]
        }
    }
})");
        fade = Find<UIFadeController>("fade");
        group = Find<Ui::GroupAlpha>("group");
        back = Find<Ui::Button>("back");
        ASSERT_TRUE(fade && group && back);
        // The first tick lets the controller start up, which hides the return button.
        Ticks(1);
    }
    void Press(int y, int x = 540) {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(x, y));
        Ticks(1);
    }
    void Move(int y) {
        QTest::mouseMove(window.get(), QPoint(540, y));
        Ticks(1);
    }
    void Release(int y) {
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(540, y));
        Ticks(1);
    }
    // Each event gets a frame of its own, and the stop halfway gives the drag a position between
    // its ends.
    void Swipe(int from, int to) {
        Press(from);
        Move((from + to) / 2);
        Move(to);
        Release(to);
    }
    void Hide() {
        Swipe(600, 700);
        // The fade takes about 1 second. At 1.05 the pause still refuses a drag and by 1.55 it has
        // ended, so 1.6 leaves the controller ready for the next gesture.
        engine.Step(1.6); // the fade, then the pause after it
    }
    UIFadeController* fade = nullptr;
    Ui::GroupAlpha* group = nullptr;
    Ui::Button* back = nullptr;
};

TEST_F(UIFadeControllerTest, AShortDragDimsWhileHeldAndSpringsBack) {
    EXPECT_FALSE(back->IsActiveSelf()); // hidden at start
    Press(600);
    Move(630);
    // A drag of 50 pixels covers the whole alpha range, so 30 pixels give 1 - 30 / 50 = 0.4.
    EXPECT_NEAR(group->Alpha(), 0.4, 1e-9);
    Release(630);
    EXPECT_DOUBLE_EQ(group->Alpha(), 1);
    EXPECT_FALSE(fade->IsFadedOut());
}

TEST_F(UIFadeControllerTest, ASwipePastTheThresholdRecoversThenFadesOut) {
    Swipe(600, 660);
    // The state flips at the release, long before the alpha settles, so IsFadedOut alone does not
    // tell that the interface is gone.
    EXPECT_TRUE(fade->IsFadedOut());
    EXPECT_TRUE(fade->IsAnimating());
    engine.Step(0.25); // the recovery eases in: a quarter of the way at half time
    // The recovery climbs from 0 to 0.4 in half a second: 0.4 * 0.5 * 0.5 = 0.1 at half time. The
    // fade then takes another half second from 0.4 down to 0.
    EXPECT_NEAR(group->Alpha(), 0.1, 0.02);
    engine.Step(0.25);
    EXPECT_NEAR(group->Alpha(), 0.4, 0.02);
    engine.Step(0.25); // smoothstep: halfway down at half time
    EXPECT_NEAR(group->Alpha(), 0.2, 0.02);
    engine.Step(0.3);
    EXPECT_DOUBLE_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksInput());
    EXPECT_FALSE(Find<Host::Component>("ticking")->IsEnabled());
    EXPECT_TRUE(back->IsActiveSelf());
}

TEST_F(UIFadeControllerTest, ATapNeverHidesAndWakesOnlyAFadedInterface) {
    Press(600);
    Release(600);
    EXPECT_FALSE(fade->IsFadedOut());
    Hide();
    // The same tap that did nothing above now wakes the interface, as it is faded and the pause is
    // over.
    Press(600);
    Release(600);
    EXPECT_FALSE(fade->IsFadedOut());
    EXPECT_FALSE(back->IsActiveSelf()); // the return button goes as the interface comes back
    EXPECT_TRUE(Find<Host::Component>("ticking")->IsEnabled());
    engine.Step(0.6);
    EXPECT_DOUBLE_EQ(group->Alpha(), 1);
}

TEST_F(UIFadeControllerTest, NoDragStartsOnAControlWhileAPanelIsOpenOrRightAfterAFade) {
    Press(560, 250); // on the interface's button
    Move(700);
    EXPECT_FALSE(fade->IsDragging());
    Release(700);

    Find<Host::SceneObject>("panel")->SetActive(true);
    Press(600);
    EXPECT_FALSE(fade->IsDragging());
    Release(600);
    Find<Host::SceneObject>("panel")->SetActive(false);

    // A panel in no list joins by carrying a ModalPanel; its card opens with its parent.
    auto* placed = Find<Host::SceneObject>("placedParent");
    Press(600);
    // A press alone counts as dragging, with no move needed. Released on the spot it is a tap, so
    // the interface stays visible for the next check.
    EXPECT_TRUE(fade->IsDragging()) << "a closed panel blocks nothing";
    Release(600);
    placed->SetActive(true);
    Press(600);
    EXPECT_FALSE(fade->IsDragging());
    Release(600);
    placed->SetActive(false);

    Swipe(600, 700);
    engine.Step(1.05); // the fade has ended; the pause has not
    Press(600);
    EXPECT_FALSE(fade->IsDragging());
    Release(600);
    engine.Step(0.5);
    Press(600);
    EXPECT_TRUE(fade->IsDragging());
}

TEST_F(UIFadeControllerTest, LeavingTheAreaDropsTheGestureBackToWhereItStood) {
    Press(1100);
    Move(1150);
    EXPECT_DOUBLE_EQ(group->Alpha(), 0);
    Move(1300); // below the area
    // The area ends at y 1200. Leaving it restores the alpha from before the press and ends the
    // gesture, so the release that follows decides nothing, although the drag had gone far enough
    // to hide.
    EXPECT_DOUBLE_EQ(group->Alpha(), 1);
    EXPECT_FALSE(fade->IsDragging());
    Release(1300);

    Hide();
    Press(600);
    Move(575);
    // Waking runs upward on the same 50-pixel scale: 25 / 50 = 0.5.
    EXPECT_NEAR(group->Alpha(), 0.5, 1e-9);
    Move(100); // above the area
    EXPECT_DOUBLE_EQ(group->Alpha(), 0);
    Release(100);
    EXPECT_TRUE(fade->IsFadedOut());

    Swipe(600, 500); // a full wake-up swipe
    EXPECT_FALSE(fade->IsFadedOut());
    EXPECT_FALSE(back->IsActiveSelf());
}

TEST_F(UIFadeControllerTest, ShowingAtOnceStopsARunningFade) {
    fade->FadeOut();
    engine.Step(0.7);
    fade->ShowImmediate();
    EXPECT_DOUBLE_EQ(group->Alpha(), 1);
    // A fade that was still running would have time to finish here and pull the alpha back down.
    engine.Step(1);
    EXPECT_DOUBLE_EQ(group->Alpha(), 1);
    EXPECT_FALSE(fade->IsFadedOut());
    EXPECT_FALSE(fade->IsAnimating());
    EXPECT_FALSE(back->IsActiveSelf());

    fade->FadeIn(); // nothing to bring back
    fade->HideImmediate();
    EXPECT_TRUE(back->IsActiveSelf());
    // From the hidden state the toggle fades in, and 0.6 seconds outlast that fade.
    fade->ToggleFade();
    engine.Step(0.6);
    EXPECT_DOUBLE_EQ(group->Alpha(), 1);
}

} // namespace
