/*
 * Tests the button, the groups that can block it, and the toggle and slider, in scenes loaded from
 * QML. Clicks reach the button through the window, and the scene counts them in a property of its
 * root, while listeners added from C++ record their own calls. This separates the two kinds of
 * listener: those of the scene are lasting, those of code can be removed. The blocking table then
 * varies the state of the button and of a group on it or above it.
 */
#include "ui/Button.h"
#include "UiFixture.h"
#include "support/RowName.h"
#include "ui/GroupAlpha.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"
#include <QTest>

namespace {

using UiTest::Fixture;

class ButtonTest : public Fixture {
protected:
    // The button sits two scene objects below the root, so its handler climbs three parents to
    // reach the counter. Another level in between would break that path.
    void SetUp() override {
        root = Load(R"(
Item {
    width: 1080; height: 1920
    property int sceneClicks: 0
    SceneObject {
        objectName: "panel"
        width: 1080; height: 1920
        SceneObject {
            objectName: "inner"
            width: 1080; height: 1920
            Button {
                objectName: "ok"; buttonId: 7
                x: 100; y: 100; width: 300; height: 120
                onClicked: parent.parent.parent.sceneClicks++
            }
        }
    }
})");
        button = Find<Ui::Button>("ok");
    }
    int SceneClicks() const { return root->property("sceneClicks").toInt(); }
    QQuickItem* root = nullptr;
    Ui::Button* button = nullptr;
};

TEST_F(ButtonTest, SceneListenersStayWhenCodeListenersAreRemoved) {
    ASSERT_TRUE(button);
    EXPECT_EQ(button->buttonId, 7);
    QStringList order;
    QObject owner;
    // A direct connection to the signal stands in for a scene listener: it runs before the code
    // listeners and survives their removal.
    QObject::connect(button, &Ui::Button::clicked, [&] { order << "scene"; });
    const int first = button->AddListener(&owner, [&] { order << "code 1"; });
    button->AddListener(nullptr, [&] { order << "code 2"; });
    Click(button);
    EXPECT_EQ(SceneClicks(), 1);
    EXPECT_EQ(order, QStringList({"scene", "code 1", "code 2"}));

    order.clear();
    button->RemoveListener(first);
    Click(button);
    EXPECT_EQ(order, QStringList({"scene", "code 2"}));

    order.clear();
    button->RemoveAllListeners();
    Click(button);
    // The scene handler has run for all three clicks, whatever happened to the code listeners in
    // between.
    EXPECT_EQ(SceneClicks(), 3);
    EXPECT_EQ(order, QStringList({"scene"}));
}

TEST_F(ButtonTest, AListenerIsDroppedWithItsOwner) {
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    button->AddListener(owner.get(), [&] { ++calls; });
    // Destroying the owner is enough to drop the listener, with no call to RemoveListener. The
    // scene's own handler still runs.
    owner.reset();
    Click(button);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(SceneClicks(), 1);
}

TEST_F(ButtonTest, AReleaseOutsideIsNoClickButThePressIsStillReported) {
    int downs = 0;
    QObject::connect(button, &Ui::Button::pointerDown, [&] { ++downs; });
    // The press lands inside the button, which spans 100 to 400 by 100 to 220, and the release far
    // outside it.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_TRUE(button->IsPressed());
    QTest::mouseMove(window.get(), QPoint(900, 900));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(900, 900));
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(SceneClicks(), 0);
}

struct Blocking {
    const char* name;
    const char* groupOn; // the object that gets the group alpha
    bool interactable;
    bool blocksInput;
    bool buttonInteractable;
    bool clicks;
    bool pointerDown; // the button still hears the press
};
VELMORA_ROW_PRINTS_ITS_NAME(Blocking)

class ButtonBlocking : public ButtonTest, public ::testing::WithParamInterface<Blocking> {};

TEST_P(ButtonBlocking, ClicksFollowTheButtonAndEveryGroupAboveIt) {
    const Blocking& row = GetParam();
    auto* target = qobject_cast<QQuickItem*>(root->findChild<QObject*>(QString::fromLatin1(row.groupOn)));
    ASSERT_TRUE(target);
    // On adds a group when the object has none and returns the existing one otherwise, so asking
    // twice must give the same pointer.
    Ui::GroupAlpha* group = Ui::GroupAlpha::On(target);
    EXPECT_EQ(Ui::GroupAlpha::On(target), group); // gets the one it added
    group->SetInteractable(row.interactable);
    group->SetBlocksInput(row.blocksInput);
    button->SetInteractable(row.buttonInteractable);
    int downs = 0;
    QObject::connect(button, &Ui::Button::pointerDown, [&] { ++downs; });
    Click(button);
    EXPECT_EQ(SceneClicks(), row.clicks ? 1 : 0);
    EXPECT_EQ(downs, row.pointerDown ? 1 : 0);
    // The disabled look depends on the two interactable flags and not on blocksInput. In the row
    // GroupLetsPointersThrough the button hears nothing, yet it isn't disabled.
    EXPECT_EQ(button->IsDisabled(), !(row.interactable && row.buttonInteractable));
}

// Where interactable is false, on the button or on a group, the press is still heard but no click
// follows. With blocksInput false the press doesn't arrive either.
INSTANTIATE_TEST_SUITE_P(
    Rows, ButtonBlocking,
    ::testing::Values(Blocking{"AllOpen", "panel", true, true, true, true, true},
                      Blocking{"ButtonNotInteractable", "panel", true, true, false, false, true},
                      Blocking{"ParentGroupNotInteractable", "inner", false, true, true, false, true},
                      Blocking{"GrandparentGroupNotInteractable", "panel", false, true, true, false, true},
                      Blocking{"GroupLetsPointersThrough", "panel", true, false, true, false, false},
                      Blocking{"GroupOnTheButtonItself", "ok", false, true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, AGroupChangeUpdatesTheDisabledLookAndFadesTheGroup) {
    int changes = 0;
    QObject::connect(button, &Ui::Button::stateChanged, [&] { ++changes; });
    auto* panel = Find<QQuickItem>("panel");
    Ui::GroupAlpha* group = Ui::GroupAlpha::On(panel);
    group->Set(0.4, false, true);
    EXPECT_TRUE(button->IsDisabled());
    // At least one signal is required and no exact number, since one Set call changes several
    // values.
    EXPECT_GE(changes, 1);
    EXPECT_DOUBLE_EQ(panel->opacity(), 0.4);
}

TEST_F(Fixture, TogglesInAGroupKeepOneOn) {
    Load(R"(
Item {
    ToggleGroup { id: group }
    Toggle { objectName: "a"; group: group; isOn: true; width: 100; height: 100 }
    Toggle { objectName: "b"; group: group; x: 200; width: 100; height: 100 }
})");
    auto* a = Find<Ui::Toggle>("a");
    auto* b = Find<Ui::Toggle>("b");
    QList<bool> bValues;
    QObject::connect(b, &Ui::Toggle::valueChanged, [&](bool on) { bValues << on; });
    Click(b);
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
    Click(b); // the one that is on stays on
    EXPECT_TRUE(b->IsOn());
    // The second click changed nothing and so raised no signal, which leaves the single true from
    // the first click.
    EXPECT_EQ(bValues, QList<bool>({true}));
    // With this flag set, the group accepts having no toggle on, and the same click now switches b
    // off.
    b->Group()->allowSwitchOff = true;
    Click(b);
    EXPECT_FALSE(b->IsOn());
}

TEST_F(Fixture, ASliderFollowsThePointerWithinItsRange) {
    Load(
        R"(Slider { objectName: "s"; x: 0; y: 0; width: 1000; height: 100; thumbSize: 100; maxValue: 10; wholeNumbers: true })");
    auto* slider = Find<Ui::Slider>("s");
    QList<double> values;
    QObject::connect(slider, &Ui::Slider::valueChanged, [&](double v) { values << v; });
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(500, 50));
    QTest::mouseMove(window.get(), QPoint(1079, 50));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(1079, 50));
    // The press at 500 is the middle of a slider 1000 wide, so it gives half of 10. The move to
    // 1079 goes past the right edge and is held at 10, and the release at the same place adds no
    // further value.
    EXPECT_EQ(values, QList<double>({5, 10}));
    slider->SetMaxValue(4);
    // Lowering the maximum pulls the current value of 10 down to 4.
    EXPECT_EQ(slider->Value(), 4);
}

} // namespace
