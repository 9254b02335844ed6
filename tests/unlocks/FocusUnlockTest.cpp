/*
 * Drives four unlock rules against fake sources on a stepped clock and checks what opens, what is
 * announced and what reaches the disk. Each test calls Place to build the scene and wire the rule,
 * then Begin to start it, then changes a fake and steps the engine so that the rule can notice.
 * Restart drops the scene and the engine but keeps the settings folder, so Place and Begin have to
 * follow it again, and whatever is open afterwards comes from stored values. Pointers taken before
 * a Restart belong to the old scene until Place sets them anew.
 */
#include "unlocks/MemoUnlockManager.h"
#include "unlocks/MusicUnlockManager.h"
#include "unlocks/PomodoroFirstOpenUnlockManager.h"
#include "unlocks/PomodoroUnlockManager.h"
#include "unlocks/UnlockFixture.h"

using namespace Backpack;

namespace {

/// The focus-time rule with the scene's rows (闹钟头 1 h, 月亮灯头 3 h in the evening, 文件架
/// 1 h of 工作 tasks) over a fake timer.
class FocusTime : public UnlockTests::UnlockFixture {
protected:
    void Place() {
        timer = new UnlockTests::FakeTimer(new Host::SceneObject(scene.get()));
        rule = new PomodoroUnlockManager(new Host::SceneObject(scene.get()));
        rule->pomodoroTimer = timer;
        rule->tooltipConfig.unlockTooltip = card;
        rule->tooltipConfig.tooltipText = label;
        clockHead = TimeRow(1, false, 103);
        moonHead = TimeRow(3, true, 104);
        // The row's keyword is not set here, so the tests lean on the default: the stored time
        // sits under PomodoroTaskTime_工作_文件架, built from that keyword and the item name below.
        auto* files = new PomodoroTaskUnlockCondition(rule);
        files->requiredHours = 1;
        files->unlockItemName = QStringLiteral("文件架");
        files->targetButton = NewButton(QStringLiteral("item_文件架"), 124);
        rule->taskUnlockConditions << files;
        fileRack = files->targetButton;
    }
    // The number serves three ends: it is the button's id and so the tail of the stored flag
    // (PomodoroUnlock_103), and it also names the row in the announcement (row103).
    Ui::Button* TimeRow(double hours, bool evening, int number) {
        auto* row = new PomodoroUnlockCondition(rule);
        row->requiredHours = hours;
        row->requireSpecificTimeWindow = evening;
        row->unlockItemName = QStringLiteral("row%1").arg(number);
        row->targetButton = NewButton(QStringLiteral("item_%1").arg(number), number);
        rule->unlockConditions << row;
        return row->targetButton;
    }
    /// Runs a countdown of `minutes` on real time, a minute a step, to its end.
    void Countdown(double minutes, const QString& task = QStringLiteral("读书")) {
        // Begin takes seconds, so 60 minutes become 3600. It also raises the start event, so the
        // rule must already be running.
        timer->Begin(minutes * 60, task);
        for (int m = 0; m < int(minutes); ++m) {
            engine->Step(60);
            // The fake does not count down by itself. Its remaining time is lowered by hand after
            // each step and held at zero or above.
            timer->remaining = std::max(0.0, timer->remaining - 60);
        }
        // The end event comes before one more minute of engine time, so a rule that credited the
        // length again at the end or just after it would show a doubled total.
        timer->End();
        engine->Step(60);
    }
    UnlockTests::FakeTimer* timer = nullptr;
    PomodoroUnlockManager* rule = nullptr;
    Ui::Button *clockHead = nullptr, *moonHead = nullptr, *fileRack = nullptr;
};

TEST_F(FocusTime, OneSixtyMinuteCountdownCountsItsWholeLengthOnceAndOpensTheClockHead) {
    Place();
    Begin();
    EXPECT_FALSE(clockHead->IsActiveSelf());
    Countdown(60);
    EXPECT_DOUBLE_EQ(rule->GetTotalPomodoroSeconds(), 3600);
    EXPECT_TRUE(clockHead->IsActiveSelf());
    // StoredInt gives -1 for a missing key, so 1 proves that the flag was written.
    EXPECT_EQ(StoredInt(QStringLiteral("PomodoroUnlock_103")), 1) << "saved at once";
    EXPECT_FLOAT_EQ(Settings().GetFloat(QStringLiteral("PomodoroTotalSeconds_Total")), 3600);
}

TEST_F(FocusTime, ANinetyMinuteCountdownCountsTooAndTheTotalSurvivesAKill) {
    Place();
    Begin();
    timer->Begin(90 * 60);
    // The fake's remaining time stays at 5400 here and End is not called. The whole length is thus
    // credited about a minute into the run, not when the countdown finishes.
    engine->Step(60.5);
    EXPECT_DOUBLE_EQ(rule->GetTotalPomodoroSeconds(), 5400);
    EXPECT_EQ(StoredInt(QStringLiteral("PomodoroUnlock_103")), 1);
    // The countdown is still running at this point. The total survives because it was stored when
    // it was credited.
    Restart();
    Place();
    Begin();
    EXPECT_DOUBLE_EQ(rule->GetTotalPomodoroSeconds(), 5400);
    EXPECT_TRUE(clockHead->IsActiveSelf());
}

TEST_F(FocusTime, TheMoonHeadOpensAtACheckInTheEveningOnceTheTotalIsReached) {
    // The evening clock replaces the engine made by SetUp. This has to come before Place, which
    // hangs its objects on the current scene.
    Restart(QDateTime(QDate(2026, 3, 2), QTime(17, 50)));
    Place();
    Begin();
    // 180 minutes are 10800 seconds, exactly the 3 hours the row asks for, so from 17:51 on the
    // hour of the day is all that holds it back.
    timer->Begin(180 * 60);
    engine->Step(60.5);
    EXPECT_FALSE(moonHead->IsActiveSelf()) << "17:51 is before the window";
    engine->Step(9 * 60);
    EXPECT_TRUE(moonHead->IsActiveSelf()) << "the check at 18:00";
}

TEST_F(FocusTime, TaskTimeCountsForNamesHoldingTheKeywordAndOpensAtTheNextStart) {
    Place();
    Begin();
    // The keyword may stand anywhere in the task name. This run and the last one give 30 + 30 = 60
    // minutes, the 1 hour that the row requires.
    Countdown(30, QStringLiteral("今日工作总结"));
    Countdown(30, QStringLiteral("工 作")); // the keyword's two characters apart: no
    Countdown(30, QStringLiteral("周报工作"));
    EXPECT_FALSE(fileRack->IsActiveSelf()) << "task rows are checked at start only";
    Restart();
    Place();
    Begin();
    EXPECT_TRUE(fileRack->IsActiveSelf());
    // The clock head also passed its hour in the first run, yet the label shows the file rack: a
    // row restored from its flag is not announced again.
    EXPECT_EQ(label->text(), QStringLiteral("已解锁【文件架】"));
}

TEST_F(FocusTime, TimeAndTaskRowsOpenedAtOneStartAreAllAnnounced) {
    // Both values go in before Begin, because the rule takes its stored times at start. 3600
    // seconds meet the 1 hour of each row.
    Settings().SetFloat(QStringLiteral("PomodoroTotalSeconds_Total"), 3600);
    Settings().SetFloat(QStringLiteral("PomodoroTaskTime_工作_文件架"), 3600);
    Place();
    Begin();
    EXPECT_EQ(label->text(), QStringLiteral("已解锁【row103】"));
    // The two notes share one label, so the second has to wait for the first. After 2.6 seconds it
    // has taken its place.
    engine->Step(2.6);
    EXPECT_EQ(label->text(), QStringLiteral("已解锁【文件架】"));
}

TEST_F(FocusTime, AStoredTotalThatIsNoNumberReadsAsZero) {
    // NaN plus any number is NaN, and every ordering comparison with it is false. If it were kept,
    // no later countdown could reach an hour; read as zero, 0 + 3600 does.
    Settings().SetFloat(QStringLiteral("PomodoroTotalSeconds_Total"),
                        std::numeric_limits<float>::quiet_NaN());
    Place();
    Begin();
    EXPECT_DOUBLE_EQ(rule->GetTotalPomodoroSeconds(), 0);
    Countdown(60);
    EXPECT_TRUE(clockHead->IsActiveSelf());
}

/// The white-noise rule over a fake player: 耳机 at 海浪 (1) with 时钟 (2).
class WhiteNoise : public UnlockTests::UnlockFixture {
protected:
    void Place() {
        // Must come first: ItemButton searches the wardrobe's items, and Restart leaves the
        // wardrobe pointer null. The single item gets number 100, hence the key MusicUnlock_100
        // below.
        Wardrobe({QStringLiteral("耳机")});
        music = new UnlockTests::FakeMusic(new Host::SceneObject(scene.get()));
        rule = new MusicUnlockManager(new Host::SceneObject(scene.get()));
        rule->musicPlayer = music;
        rule->tooltipConfig.unlockTooltip = card;
        row = new MusicUnlockCondition(rule);
        row->whiteNoise1Index = 1, row->whiteNoise2Index = 2;
        row->unlockItemSeriesName = QStringLiteral("耳机");
        row->firstEquipBubbleText = QStringLiteral("海浪配秒针");
        row->targetButtons << ItemButton(QStringLiteral("耳机"));
        rule->unlockConditions << row;
    }
    UnlockTests::FakeMusic* music = nullptr;
    MusicUnlockManager* rule = nullptr;
    MusicUnlockCondition* row = nullptr;
};

TEST_F(WhiteNoise, ThePairSelectedOnceOpensTheSeriesForGoodAndTheFlagIsOnDiskAtOnce) {
    Place();
    Begin();
    // Channel one is right and channel two is not, which shows that the row needs both. The fake
    // raises no event on a change, so time has to pass before the rule can see it.
    music->w1 = 1, music->w2 = 1;
    engine->Step(0.6);
    EXPECT_FALSE(ItemButton(QStringLiteral("耳机"))->IsActiveSelf());
    music->w2 = 2;
    engine->Step(0.6);
    EXPECT_TRUE(ItemButton(QStringLiteral("耳机"))->IsActiveSelf());
    EXPECT_EQ(StoredInt(QStringLiteral("MusicUnlock_100")), 1);
    music->w2 = 0;
    Restart();
    Place();
    Begin();
    // The new fake player starts at 0 and 0, so the stored flag alone opens the item here.
    EXPECT_TRUE(ItemButton(QStringLiteral("耳机"))->IsActiveSelf());
}

TEST_F(WhiteNoise, WhenDestroyedItRemovesOnlyTheListenersItAdded) {
    Place();
    Ui::Button* other = NewButton(QStringLiteral("elsewhere"), 900);
    // Added before Begin so that the rule finds it among its targets when it starts.
    row->targetButtons << other;
    Begin();
    other->AddListener(other, [] {});
    // One listener is the rule's and one is the test's. The wardrobe item below has a single one,
    // so the rule adds none to a button that the wardrobe already handles.
    EXPECT_EQ(other->ListenerCount(), 2);
    Ui::Button* item = ItemButton(QStringLiteral("耳机"));
    EXPECT_EQ(item->ListenerCount(), 1) << "the wardrobe's own toggle, bound at its start";
    (*engine)->Destroy(rule->Owner());
    // The listener left is the test's own. Clearing the whole button would give 0 here, and would
    // also take the wardrobe's toggle from the item.
    EXPECT_EQ(other->ListenerCount(), 1);
    EXPECT_EQ(item->ListenerCount(), 1);
}

TEST_F(WhiteNoise, ARowWithoutASetTargetIsSkipped) {
    Place();
    // A list holding one null, not an empty list. The right pair is then selected, so the missing
    // target is the sole reason for writing no flag.
    row->targetButtons = {nullptr};
    Begin();
    music->w1 = 1, music->w2 = 2;
    engine->Step(0.6);
    for (const QString& key : Settings().AllKeys())
        EXPECT_FALSE(key.startsWith(QStringLiteral("MusicUnlock_"))) << key.toStdString();
}

/// The memo rule: 便签板 at 3 and 灯串 at 10 ticked at one time.
class Memos : public UnlockTests::UnlockFixture {
protected:
    void Place() {
        memos = new UnlockTests::FakeMemos(new Host::SceneObject(scene.get()));
        rule = new MemoUnlockManager(new Host::SceneObject(scene.get()));
        rule->memoManager = memos;
        rule->tooltipConfig.unlockTooltip = card;
        // Row 0 needs 3 ticks and row 1 needs 10. Stored flags use these positions (MemoUnlock_0),
        // not the button numbers, so the order matters.
        for (auto [count, number] : {std::pair{3, 123}, std::pair{10, 119}}) {
            auto* row = new MemoUnlockCondition(rule);
            row->requiredCompletedCount = count;
            row->targetButton = NewButton(QStringLiteral("item_%1").arg(number), number);
            row->lockButton = NewButton(QStringLiteral("lock_%1").arg(number), number + 100);
            rule->unlockConditions << row;
        }
    }
    Ui::Button* Target(int row) const { return rule->unlockConditions[row]->targetButton; }
    UnlockTests::FakeMemos* memos = nullptr;
    MemoUnlockManager* rule = nullptr;
};

TEST_F(Memos, TheMarkOfTasksTickedAtOneTimeOpensTheRowsAndTheTargetStaysBehindItsLock) {
    Place();
    Begin();
    EXPECT_TRUE(Target(0)->IsActiveSelf()) << "visible behind its lock";
    EXPECT_FALSE(Target(0)->Interactable());
    // The count goes 2, 1, 2. Adding up the rises would give 2 + 1 = 3 and open the row, while the
    // highest count seen stays 2 and keeps it locked.
    memos->ticked = 2;
    engine->Step(1.1);
    memos->ticked = 1; // unticking lowers the count, not the mark
    engine->Step(1.1);
    memos->ticked = 2;
    engine->Step(1.1);
    EXPECT_FALSE(Target(0)->Interactable());
    memos->ticked = 3;
    engine->Step(1.1);
    EXPECT_TRUE(Target(0)->Interactable());
    EXPECT_FALSE(rule->unlockConditions[0]->lockButton->IsActiveSelf());
    EXPECT_EQ(StoredInt(QStringLiteral("MemoUnlock_0")), 1);
    EXPECT_EQ(StoredInt(QStringLiteral("MemoUnlock_TotalCompleted")), 3);
    EXPECT_FALSE(Target(1)->Interactable());
}

/// The first-open rule on a panel object and its open button.
class FirstOpen : public UnlockTests::UnlockFixture {
protected:
    void Place() {
        panel = new Host::SceneObject(scene.get());
        // An opening shows as this object turning active, so it has to start inactive.
        panel->SetActive(false);
        open = NewButton(QStringLiteral("open_focus"), 0);
        rule = new PomodoroFirstOpenUnlockManager(new Host::SceneObject(scene.get()));
        rule->pomodoroPanel = panel;
        rule->pomodoroOpenButton = open;
        rule->chatWindow = chat;
        rule->tooltipConfig.unlockTooltip = card;
        rule->tooltipConfig.tooltipText = label;
        row = new PomodoroFirstOpenUnlockCondition(rule);
        row->targetButton = NewButton(QStringLiteral("item_工牌"), 107);
        row->lockButton = NewButton(QStringLiteral("lock_工牌"), 207);
        row->unlockTooltipText = QStringLiteral("已解锁【工牌】");
        rule->unlockConditions << row;
    }
    Host::SceneObject* panel = nullptr;
    Ui::Button* open = nullptr;
    PomodoroFirstOpenUnlockManager* rule = nullptr;
    PomodoroFirstOpenUnlockCondition* row = nullptr;
};

TEST_F(FirstOpen, TheFirstOpeningUnlocksOncePerInstall) {
    Place();
    Begin();
    EXPECT_FALSE(row->targetButton->Interactable());
    // Stands in for the app's own handler: the click reaches the panel through this listener.
    open->AddListener(panel, [this] { panel->SetActive(true); });
    open->Click();
    engine->Step(0.15);
    EXPECT_TRUE(row->targetButton->Interactable());
    EXPECT_FALSE(row->lockButton->IsActiveSelf());
    EXPECT_EQ(label->text(), QStringLiteral("已解锁【工牌】"));
    EXPECT_EQ(StoredInt(QStringLiteral("PomodoroFirstOpen_HasOpened")), 1);
    // Deletes the row's own flag but keeps HasOpened. The row is locked again after the restart,
    // and a second opening must not unlock it.
    Settings().DeleteKey(QStringLiteral("PomodoroFirstOpen_0"));
    Restart();
    Place();
    Begin();
    panel->SetActive(true);
    engine->Step(0.6);
    EXPECT_FALSE(row->targetButton->Interactable()) << "not the first opening any more";
}

} // namespace
