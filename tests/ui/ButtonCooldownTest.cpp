/*
 * Tests a cool-down component that sits on a button and blocks further presses for a while after
 * one counts. Presses go through the window as mouse events, so they meet the same blocking as a
 * user's. Engine steps then move time on, and the tests read the result from the call log, the
 * button's state and its group alpha. SetUp registers First, so a counted press leaves at least
 * that entry.
 */
#include "ui/ButtonCooldown.h"
#include "UiFixture.h"
#include "ui/Button.h"
#include "ui/GroupAlpha.h"
#include <QTest>
#include <stdexcept>

namespace {

// The methods are invokable because callbacks are registered by object and method name. Fails logs
// before it throws, so the log proves that it was reached.
class Calls : public QObject {
    Q_OBJECT
public:
    QStringList log;
    Q_INVOKABLE void First() { log << "first"; }
    Q_INVOKABLE void Fails() {
        log << "fails";
        throw std::runtime_error("boom");
    }
    Q_INVOKABLE void Second() { log << "second"; }
};

class ButtonCooldownTest : public UiTest::Fixture {
protected:
    void SetUp() override {
        Load(R"(
Item {
    width: 1080; height: 1920
    Button {
        objectName: "open"; x: 100; y: 100; width: 200; height: 120
        ButtonCooldown { objectName: "cooldown" }
    }
})");
        button = Find<Ui::Button>("open");
        cooldown = Find<ButtonCooldown>("cooldown");
        ASSERT_TRUE(button && cooldown);
        cooldown->SetClickCallback(&calls, "First");
        Ticks(1);
    }
    void Press() {
        // The button covers 100 to 300 across and 100 to 220 down, so this point is its centre.
        QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(200, 160));
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(200, 160));
    }
    double Alpha() const { return Ui::GroupAlpha::Find(button)->Alpha(); }
    Ui::Button* button = nullptr;
    ButtonCooldown* cooldown = nullptr;
    Calls calls;
};

TEST_F(ButtonCooldownTest, APressWithinTheCooldownIsIgnoredAndOneAfterItCounts) {
    Press();
    EXPECT_EQ(calls.log, QStringList({"first"}));
    EXPECT_TRUE(cooldown->IsOnCooldown());
    EXPECT_DOUBLE_EQ(Alpha(), 0.4);
    EXPECT_FALSE(button->Interactable());
    EXPECT_FALSE(cooldown->CanClick());

    engine.Step(0.3);
    // The default cool-down is 0.5 s, of which 0.3 s has passed. The tolerance is a little more
    // than one tick of 1/60 s.
    EXPECT_NEAR(cooldown->GetRemainingCooldown(), 0.2, 0.02);
    Press();
    EXPECT_EQ(calls.log.size(), 1);

    engine.Step(0.3);
    EXPECT_FALSE(cooldown->IsOnCooldown());
    EXPECT_DOUBLE_EQ(cooldown->GetRemainingCooldown(), 0);
    EXPECT_DOUBLE_EQ(Alpha(), 1);
    EXPECT_TRUE(button->Interactable());
    Press();
    EXPECT_EQ(calls.log.size(), 2);
}

TEST_F(ButtonCooldownTest, ResetDuringACooldownFreesTheButtonAndCancelsItsTimer) {
    cooldown->SetCooldownDuration(1.0);
    Press();
    engine.Step(0.4);
    cooldown->ResetCooldown();
    EXPECT_DOUBLE_EQ(Alpha(), 1);
    EXPECT_TRUE(cooldown->CanClick());
    Press(); // a new cool-down of a full second from here
    EXPECT_EQ(calls.log.size(), 2);
    // The first press would have ended at 1.0 s, and the time is now 1.2 s. The second press came
    // at 0.4 s and runs until 1.4 s, so about 0.2 s must remain.
    engine.Step(0.8); // past the end of the first press's timer
    EXPECT_TRUE(cooldown->IsOnCooldown());
    EXPECT_GT(cooldown->GetRemainingCooldown(), 0.1);
    engine.Step(0.3);
    EXPECT_FALSE(cooldown->IsOnCooldown());
}

TEST_F(ButtonCooldownTest, CallbacksRunOnceEachInOrderAndAFailureStopsNoOther) {
    cooldown->SetClickCallback(&calls, "First"); // already listed
    cooldown->SetClickCallback(&calls, "Fails");
    cooldown->SetClickCallback(nullptr, {}); // an empty action, skipped
    cooldown->SetClickCallback(&calls, "Second");
    bool onClick = false;
    cooldown->onClick = [&] { onClick = true; };
    // First from SetUp, Fails, the empty action and Second make four: the repeated First isn't
    // added again, while the empty action takes a place but logs nothing.
    EXPECT_EQ(cooldown->CallbackCount(), 4);
    Press();
    EXPECT_EQ(calls.log, QStringList({"first", "fails", "second"}));
    EXPECT_TRUE(onClick);

    cooldown->RemoveClickCallback(&calls, "Fails");
    cooldown->ClearClickCallbacks();
    EXPECT_EQ(cooldown->CallbackCount(), 0);
    // The onClick function is kept apart from the callback list, so clearing the list leaves it
    // set.
    EXPECT_TRUE(cooldown->onClick);
}

TEST_F(ButtonCooldownTest, DurationHasAFloorAndSwitchingOffEndsACooldown) {
    cooldown->SetCooldownDuration(0.05);
    EXPECT_DOUBLE_EQ(cooldown->CooldownDuration(), 0.1);
    Press();
    // No time is stepped between the press and the checks, so it is the switching off that ends
    // the cool-down and not its timer.
    cooldown->SetEnabled(false);
    cooldown->SetEnabled(true);
    EXPECT_FALSE(cooldown->IsOnCooldown());
    EXPECT_DOUBLE_EQ(Alpha(), 1);
    EXPECT_TRUE(button->Interactable());
}

TEST_F(ButtonCooldownTest, ListenersAddedByCodeBeforeItWokeAreRemoved) {
    int calls = 0;
    auto* other = Load(R"(
Button {
    objectName: "other"; width: 100; height: 100
    Component.onCompleted: { }
})");
    auto* otherButton = qobject_cast<Ui::Button*>(other);
    otherButton->AddListener(nullptr, [&] { ++calls; });
    otherButton->SetInteractable(false);
    // Adding the component drops the listener and makes the button interactable again, so code
    // that needs its own listener must add it afterwards.
    auto* added = otherButton->AddComponent<ButtonCooldown>();
    EXPECT_EQ(otherButton->ListenerCount(), 0);
    EXPECT_TRUE(otherButton->Interactable());
    EXPECT_DOUBLE_EQ(added->CooldownDuration(), 0.5);
}

} // namespace

#include "ButtonCooldownTest.moc"
