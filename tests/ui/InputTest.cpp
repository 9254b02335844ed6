/*
 * Sends mouse and key events to the fixture's window and checks what Ui::Input reports, then
 * checks which items Ui::HitTest returns and in what order. The polled state is expected to change
 * when a tick runs, not when the event arrives, so the input tests send events first, call Ticks,
 * and then look. A press or release shows as an edge lasting one tick, while the held state lasts
 * until the tick after the release.
 */
#include "ui/Input.h"
#include "UiFixture.h"
#include "ui/GroupAlpha.h"
#include "ui/HitTest.h"
#include <QKeyEvent>
#include <QTest>

namespace {

using UiTest::Fixture;

TEST_F(Fixture, PointerStateHoldsForTheTickAfterTheEvent) {
    Ui::Input* input = Ui::Input::Get();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(40, 60));
    EXPECT_FALSE(input->PointerDown()) << "not before the next tick";
    Ticks(1);
    EXPECT_TRUE(input->PointerDown());
    EXPECT_TRUE(input->PointerHeld());
    EXPECT_EQ(input->PointerPosition(), QPointF(40, 60));
    // No event comes between the two ticks, so this one ends the down edge and leaves the held
    // state alone.
    Ticks(1);
    EXPECT_FALSE(input->PointerDown());
    EXPECT_TRUE(input->PointerHeld());
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(50, 70));
    Ticks(1);
    EXPECT_TRUE(input->PointerUp());
    EXPECT_FALSE(input->PointerHeld());
    Ticks(1);
    EXPECT_FALSE(input->PointerUp());
}

TEST_F(Fixture, KeysAreDownForOneTickAndHeldUntilReleased) {
    Ui::Input* input = Ui::Input::Get();
    QTest::keyPress(window.get(), Qt::Key_Shift);
    QTest::keyPress(window.get(), Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier);
    QTest::keyPress(window.get(), Qt::Key_F2);
    Ticks(1);
    EXPECT_TRUE(input->KeyDown(Qt::Key_Enter));
    EXPECT_FALSE(input->KeyDown(Qt::Key_Return)) << "keypad Enter is its own key";
    EXPECT_TRUE(input->KeyDown(Qt::Key_F2));
    EXPECT_FALSE(input->KeyDown(Qt::Key_F1));
    EXPECT_TRUE(input->Key(Qt::Key_Shift));
    Ticks(1);
    EXPECT_FALSE(input->KeyDown(Qt::Key_F2));
    EXPECT_TRUE(input->Key(Qt::Key_Shift));
    QTest::keyRelease(window.get(), Qt::Key_Shift);
    Ticks(1);
    EXPECT_TRUE(input->KeyUp(Qt::Key_Shift));
    EXPECT_FALSE(input->Key(Qt::Key_Shift));
}

TEST_F(Fixture, HitTestListsTopmostFirstAndSkipsHiddenClippedAndPassThroughGroups) {
    // Each item that must be left out does cover (50, 50) by its geometry. "spill", for one,
    // starts at 400 - 400 = 0 in the scene, so only the clip of its parent, which spans 400 to
    // 500, keeps it out.
    Load(R"(
Item {
    objectName: "root"; width: 1080; height: 1920
    SceneObject { objectName: "back"; width: 500; height: 500; z: 1
        Item { objectName: "backChild"; width: 200; height: 200 } }
    SceneObject { objectName: "front"; width: 300; height: 300 }
    Item { objectName: "hidden"; width: 300; height: 300; visible: false }
    Item { objectName: "clipper"; x: 400; width: 100; height: 100; clip: true
        Item { objectName: "spill"; x: -400; width: 500; height: 500 } }
    SceneObject { objectName: "ghost"; width: 300; height: 300; z: 2 }
})");
    // With z 2 "ghost" would head the list if its group still blocked input.
    Ui::GroupAlpha::On(Find<QQuickItem>("ghost"))->SetBlocksInput(false);
    QStringList names;
    for (QQuickItem* item : Ui::HitTest(QPointF(50, 50)))
        if (!item->objectName().isEmpty())
            names << item->objectName();
    // "back" has the higher z, so it and its child lie over "front".
    EXPECT_EQ(names, QStringList({"backChild", "back", "front", "root"}));
}

} // namespace
