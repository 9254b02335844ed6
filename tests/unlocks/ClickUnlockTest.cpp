/*
 * Checks how clicks on three body parts are counted, answered with a line or an animation, and
 * turned into unlocked items. A test builds the scene with Place, calls Begin and then taps; the
 * manager updates its counters and the item and lock buttons, which Open reads back. The fake
 * timer decides whether a click falls in focus, and so which rows act on it. Stored settings
 * outlive Restart, but the scene does not, so Place and Begin must follow it again.
 */
#include "host/AnimatorLayer.h"
#include "host/AnimatorParameter.h"
#include "host/AnimatorState.h"
#include "unlocks/ClickUnlockManager.h"
#include "unlocks/UnlockFixture.h"

using namespace Backpack;
using Types = ClickUnlockTypes;

namespace {

/// The click rule over three touch buttons, with a fake focus timer, the fake chat, a small
/// state machine holding the click states, and rows in the scene's order.
class Clicks : public UnlockTests::UnlockFixture {
protected:
    // Call it before Begin. Passing false leaves the row list empty, so that a test can add its
    // own rows in the order it wants to examine.
    void Place(bool withRows = true) {
        auto* object = new Host::SceneObject(scene.get());
        timer = new UnlockTests::FakeTimer(new Host::SceneObject(scene.get()));
        animator = new Host::Animator(object);
        auto* layer = new Host::AnimatorLayer(animator);
        layer->name = QStringLiteral("Base Layer");
        layer->entry = QStringLiteral("idle");
        // "idle" and "Idle" are two states. The layer enters at "idle" and comes to "Idle" after a
        // click animation, so the case of the name tells whether an animation has played.
        for (const char* n : {"idle", "Idle", "Head_Clicked", "Chest_Clicked", "Hand_Clicked"}) {
            auto* s = new Host::AnimatorState(layer);
            s->name = QLatin1String(n);
            layer->states << s;
        }
        animator->layerRows << layer;
        for (const char* n : {"HeadClick", "ChestClick", "HandClick"}) {
            auto* p = new Host::AnimatorParameter(animator);
            p->name = QLatin1String(n);
            animator->parameterRows << p;
        }
        clicks = new ClickUnlockManager(object);
        clicks->chatWindow = chat;
        clicks->pomodoroTimer = timer;
        clicks->brimmoAnimator = animator;
        clicks->tooltipConfig.unlockTooltip = card;
        clicks->tooltipConfig.tooltipText = label;
        head = NewButton(QStringLiteral("head"), 0), chest = NewButton(QStringLiteral("chest"), 0),
        hand = NewButton(QStringLiteral("hand"), 0);
        clicks->headClickButton = head, clicks->chestClickButton = chest, clicks->handClickButton = hand;
        if (withRows) {
            Row(Types::NormalOnly, Types::Head, 20, 110, "眼罩");
            Row(Types::NormalOnly, Types::Hand, 50, 128, "雪人");
            Row(Types::TotalOfThreeParts, Types::Head, 100, 111, "胸针");
            Row(Types::PomodoroOnly, Types::Head, 10, 126, "瞌睡海豹");
            Row(Types::PomodoroTotal, Types::Head, 30, 127, "海豹抱枕");
        }
    }
    // Rows are appended, and their order matters to the manager. The number becomes the item
    // button's id, which is also the end of its stored key: 110 gives ClickUnlock_110, with 210 as
    // the id of its lock button.
    ClickUnlockCondition* Row(UnlockMode mode, BodyPart part, int threshold, int number, const char* name) {
        auto* row = new ClickUnlockCondition(clicks);
        row->unlockMode = mode;
        row->bodyPartType = part;
        // All three thresholds get the same value, so the mode alone decides which counter is
        // compared with it.
        row->requiredClickCount = row->requiredTotalCountOfThreeParts = row->requiredPomodoroTotalCount =
            threshold;
        row->unlockItemName = QString::fromUtf8(name);
        row->targetButton = NewButton(QStringLiteral("item_") + row->unlockItemName, number);
        row->lockButton = NewButton(QStringLiteral("lock_") + row->unlockItemName, number + 100);
        clicks->unlockConditions << row;
        return row;
    }
    // Time moves on by only one tick per click. With the animation lock on, further taps of one
    // call in focus therefore fall within the lock and are ignored.
    void Tap(Ui::Button* part, int times = 1) {
        for (int i = 0; i < times; ++i) {
            part->Click();
            engine->Ticks(1);
        }
    }
    // An item is open only when its button is shown and its lock is hidden. A number that no row
    // has reads as closed.
    bool Open(int number) const {
        for (const ClickUnlockCondition* c : clicks->unlockConditions)
            if (c->targetButton->buttonId == number)
                return c->targetButton->IsActiveSelf() && !c->lockButton->IsActiveSelf();
        return false;
    }
    QString State() const { return animator->GetCurrentStateInfo(0).name; }

    UnlockTests::FakeTimer* timer = nullptr;
    Host::Animator* animator = nullptr;
    ClickUnlockManager* clicks = nullptr;
    Ui::Button *head = nullptr, *chest = nullptr, *hand = nullptr;
};

TEST_F(Clicks, OutsideFocusTheFirstActingRowSaysOneLineOfTheBodyPartClicked) {
    Place();
    Begin();
    Tap(chest);
    ASSERT_EQ(chat->lines.size(), 1);
    const QStringList chestLines = ClickUnlockManager::DefaultBubbles(Types::Chest, clicks)->clickBubbles;
    // The line may be any of the part's bubbles, so the check is for membership, not for one text.
    EXPECT_TRUE(chestLines.contains(chat->lines[0]));
    EXPECT_EQ(State(), QStringLiteral("idle")) << "no animation outside focus";
    EXPECT_EQ(clicks->GetClickCount(Types::Chest), 1);
    EXPECT_EQ(clicks->GetTotalThreePartsClickCount(), 1);
    EXPECT_EQ(clicks->GetPomodoroClickCount(), 0) << "focus rows skip clicks outside focus";
}

TEST_F(Clicks, InFocusTheFocusRowPlaysTheAnimationAndLocksClicksForItsLength) {
    Place();
    Begin();
    timer->Begin(25 * 60);
    Tap(head);
    EXPECT_EQ(State(), QStringLiteral("Head_Clicked"));
    ASSERT_EQ(chat->lines.size(), 1);
    EXPECT_TRUE(clicks->pomodoroClickDialogs.contains(chat->lines[0]));
    EXPECT_TRUE(clicks->IsAnimationLocked());
    Tap(hand, 3); // locked: nothing counts, nothing is said
    EXPECT_EQ(chat->lines.size(), 1);
    EXPECT_EQ(clicks->GetClickCount(Types::Hand), 0);
    // By now the lock has run out, and the next tap counts again.
    engine->Step(2.05);
    EXPECT_FALSE(clicks->IsAnimationLocked());
    EXPECT_EQ(State(), QStringLiteral("Idle"));
    Tap(hand);
    EXPECT_EQ(clicks->GetClickCount(Types::Hand), 1);
    EXPECT_EQ(State(), QStringLiteral("Hand_Clicked"));
    // One head click and one hand click; the three locked taps added nothing. The session's count
    // and the total agree because there has been only one session.
    EXPECT_EQ(clicks->GetPomodoroClickCount(), 2);
    EXPECT_EQ(clicks->GetPomodoroTotalClickCount(), 2);
}

TEST_F(Clicks, RowsReactInTheirOrder) {
    // [PomodoroOnly, NormalOnly]: outside focus the second row speaks; in focus the first.
    Place(false);
    Row(Types::PomodoroOnly, Types::Head, 10, 126, "瞌睡海豹");
    Row(Types::NormalOnly, Types::Head, 20, 110, "眼罩");
    Begin();
    Tap(head);
    EXPECT_EQ(State(), QStringLiteral("idle"));
    EXPECT_EQ(chat->lines.size(), 1);
    timer->Begin(600);
    Tap(head);
    EXPECT_EQ(State(), QStringLiteral("Head_Clicked"));
    // Both rows are for the head, yet the click in focus adds a single line: the first row that
    // acts is the one that answers.
    EXPECT_EQ(chat->lines.size(), 2);
    EXPECT_TRUE(clicks->pomodoroClickDialogs.contains(chat->lines[1]));
}

TEST_F(Clicks, WithoutRowsAClickOnlyCounts) {
    Place(false);
    Begin();
    Tap(head, 3);
    EXPECT_TRUE(chat->lines.isEmpty());
    EXPECT_EQ(clicks->GetClickCount(Types::Head), 3);
}

TEST_F(Clicks, TheSessionCounterRestartsAtTheNextSession) {
    Place();
    // With the lock on, only the first of the nine quick taps would count.
    clicks->lockClickDuringAnimation = false;
    Begin();
    timer->Begin(600);
    Tap(head, 9);
    timer->End();
    Tap(head, 5); // outside focus: nothing for the session
    EXPECT_EQ(clicks->GetPomodoroClickCount(), 9);
    timer->Begin(600);
    EXPECT_EQ(clicks->GetPomodoroClickCount(), 0);
    Tap(head);
    // Nine clicks in the first session and one in the second make ten, which is row 126's
    // threshold, but its counter restarted at 0. Nine more bring the second session itself to ten.
    EXPECT_FALSE(Open(126)) << "10 clicks, but not in one session";
    Tap(head, 9);
    EXPECT_TRUE(Open(126));
    EXPECT_EQ(label->text(), QStringLiteral("已解锁【瞌睡海豹】"));
}

TEST_F(Clicks, HandClicksInFocusCountAndTheHandRowOpensAtTheNextClickOutside) {
    Place();
    clicks->lockClickDuringAnimation = false;
    Begin();
    timer->Begin(3600);
    // This meets the hand row's threshold of 50, but a NormalOnly row is not checked in focus. The
    // later head click triggers the check for the hand row too, while the head's own count is 1 of
    // 20.
    Tap(hand, 50);
    EXPECT_FALSE(Open(128)) << "checked only outside focus";
    timer->End();
    Tap(head);
    EXPECT_TRUE(Open(128));
    EXPECT_FALSE(Open(110)) << "fifty hand clicks do not open the head row";
}

TEST_F(Clicks, CountersAndFlagsAreOnDiskRightAfterTheClickThatEarnsThem) {
    Place();
    Begin();
    Tap(head, 20);
    EXPECT_TRUE(Open(110));
    EXPECT_EQ(StoredInt(QStringLiteral("ClickUnlock_110")), 1);
    // Counter keys end in the body part's number, 0 for the head.
    EXPECT_EQ(StoredInt(QStringLiteral("ClickCount_0")), 20);
    EXPECT_EQ(StoredInt(QStringLiteral("TotalThreePartsCount_")), 20);
    Restart(); // a kill: no hook runs
    Place();
    Begin();
    EXPECT_TRUE(Open(110));
    EXPECT_EQ(clicks->GetTotalThreePartsClickCount(), 20);
    // 80 chest clicks and the 20 stored head clicks make 100, the threshold of row 111. That row
    // names the head, but its mode counts all three parts.
    Tap(chest, 80);
    EXPECT_TRUE(Open(111)) << "the three-part count went on from 20";
}

TEST_F(Clicks, StoredCountersOutOfRangeReadAsZeroOrStayAtTheirLimit) {
    Settings().SetInt(QStringLiteral("ClickCount_0"), -4);
    // Starts the counter at the largest int, where adding one more would overflow.
    Settings().SetInt(QStringLiteral("TotalThreePartsCount_"), std::numeric_limits<int>::max());
    Settings().SetInt(QStringLiteral("ClickUnlock_110"), 2); // not 1: locked
    Place();
    Begin();
    EXPECT_EQ(clicks->GetClickCount(Types::Head), 0);
    EXPECT_FALSE(Open(110));
    EXPECT_TRUE(Open(111)) << "the kept three-part count meets its threshold";
    // The click leaves the full counter where it is.
    Tap(head);
    EXPECT_EQ(clicks->GetTotalThreePartsClickCount(), std::numeric_limits<int>::max());
}

TEST_F(Clicks, ARecheckOpensEveryModeFromItsOwnCounterWithoutCounting) {
    Place();
    clicks->lockClickDuringAnimation = false;
    Begin();
    timer->Begin(600);
    Tap(head, 10);
    EXPECT_TRUE(Open(126));
    // Only the stored flag is removed. The ten clicks of the running session still meet row 126,
    // so the refresh opens it and stores the flag again without adding a click.
    Settings().DeleteKey(QStringLiteral("ClickUnlock_126"));
    clicks->RefreshAllButtonStates();
    EXPECT_TRUE(Open(126)) << "the session's count still meets 10";
    EXPECT_EQ(Settings().GetInt(QStringLiteral("ClickUnlock_126")), 1);
    EXPECT_EQ(clicks->GetPomodoroClickCount(), 10);
    clicks->SetClickCount(Types::Head, 0);
    EXPECT_FALSE(Open(110));
}

} // namespace
