/*
 * Drives the click, keyword, linkage and dated login rules against one tooltip card and a
 * wardrobe, to check that they do not get in each other's way. The tests first name the wardrobe's
 * items where one is needed, then place managers and rows, and call Begin last. From there a
 * click, a raised message event, a stored flag or a stepped clock sets a rule off. Results are
 * read from the item's button, the stored settings, the chat lines and the tooltip's text and
 * position.
 */
#include "ui/Rect.h"
#include "unlocks/ClickAccessoryUnlockManager.h"
#include "unlocks/KeywordUnlockManager.h"
#include "unlocks/LimitedLoginRewardManager.h"
#include "unlocks/LinkageUnlockManager.h"
#include "unlocks/UnlockFixture.h"

using namespace Backpack;

namespace {

/// Rules that share the one tooltip and the wardrobe's equip event.
class Shared : public UnlockTests::UnlockFixture {
protected:
    // Runs after Wardrobe and before Begin in the tests that use it. The row ties three buttons
    // together: the tail that is clicked, the item it opens and the lock in front of it.
    void PlaceTrigger() {
        tail = NewButton(QStringLiteral("seal_tail"), 501);
        trigger = new ClickAccessoryUnlockManager(new Host::SceneObject(scene.get()));
        trigger->tooltipConfig.unlockTooltip = card;
        auto* row = new AccessoryUnlockConfig(trigger);
        row->accessoryName = QStringLiteral("小海豹");
        row->unlockTriggerButton = tail;
        row->targetButton = ItemButton(QStringLiteral("小海豹"));
        row->lockButton = NewButton(QStringLiteral("lock_小海豹"), 225);
        row->firstEquipBubbleText = QStringLiteral("它说它也想在这里上班。");
        trigger->accessoryUnlockConfigs << row;
    }
    // Hands the manager the same card that PlaceTrigger uses, which is what makes notices from the
    // two rules compete for one tooltip.
    void PlaceKeywords() {
        keywords = new KeywordUnlockManager(new Host::SceneObject(scene.get()));
        keywords->tooltipConfig.unlockTooltip = card;
        keywords->tooltipConfig.tooltipText = label;
        auto* row = new KeywordUnlockCondition(keywords);
        row->keywords = {QStringLiteral("可爱")};
        row->unlockItemName = QStringLiteral("蝴蝶结");
        row->targetButton = ItemButton(QStringLiteral("蝴蝶结"));
        row->unlockBubbleText = QStringLiteral("有点害羞……");
        keywords->unlockConditions << row;
    }
    ClickAccessoryUnlockManager* trigger = nullptr;
    KeywordUnlockManager* keywords = nullptr;
    Ui::Button* tail = nullptr;
};

// Both unlocks are raised before the clock moves, so the second notice has to queue instead of
// replacing the first. At 1.5 s the first is holding 50 above rest, at 3.1 s the second is
// showing, and at 6.2 s both are over. The exact comparison with the resting place at the end
// would catch a rise that adds up from one notice to the next.
TEST_F(Shared, TwoUnlocksInOneFrameFromTwoRulesPlayOneAfterTheOtherAndEndAtRest) {
    Wardrobe({QStringLiteral("小海豹"), QStringLiteral("蝴蝶结")});
    PlaceTrigger();
    PlaceKeywords();
    Begin();
    const QPointF rest = Ui::Rect::AnchoredPosition(card);
    tail->Click();
    Host::StaticEvent<DeepSeek::UserMessageSent>().Raise(QStringLiteral("可爱"));
    EXPECT_EQ(player->Showing(), QStringLiteral("已解锁【小海豹】"));
    engine->Step(1.5);
    EXPECT_NEAR(Ui::Rect::AnchoredPosition(card).y() - rest.y(), 50, 0.5) << "risen and holding";
    engine->Step(1.6);
    EXPECT_EQ(player->Showing(), QStringLiteral("已解锁【蝴蝶结】")) << "the second waited its turn";
    engine->Step(3.1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(card->IsActiveSelf());
    EXPECT_EQ(Ui::Rect::AnchoredPosition(card), rest);
}

// The item is taken off again before the keyword arrives, because an item worn at its unlock stays
// silent at the next equip. With that out of the way, two equips give two lines.
TEST_F(Shared, AnUnlockedItemSaysItsLineAtEveryEquipAndNeverWhileLocked) {
    Wardrobe({QStringLiteral("小海豹"), QStringLiteral("蝴蝶结")});
    PlaceTrigger();
    PlaceKeywords();
    Begin();
    wardrobe->EquipItemById(QStringLiteral("蝴蝶结"));
    EXPECT_TRUE(chat->lines.isEmpty()) << "locked: no line";
    wardrobe->UnequipItemById(QStringLiteral("蝴蝶结"));
    Host::StaticEvent<DeepSeek::UserMessageSent>().Raise(QStringLiteral("可爱"));
    for (int i = 0; i < 2; ++i) {
        wardrobe->EquipItemById(QStringLiteral("蝴蝶结"));
        wardrobe->UnequipItemById(QStringLiteral("蝴蝶结"));
    }
    EXPECT_EQ(chat->lines, (QStringList{QStringLiteral("有点害羞……"), QStringLiteral("有点害羞……")}));
}

// The stored key ends in 501, the tail's buttonId, and not in the lock's 225. The first equip
// after the unlock is swallowed since the seal was already worn when it opened; the one after that
// speaks.
TEST_F(Shared, TheSealsTailOpensTheSealOnceAndItsFlagIsKeyedByTheTail) {
    Wardrobe({QStringLiteral("小海豹")});
    PlaceTrigger();
    Begin();
    wardrobe->EquipItemById(QStringLiteral("小海豹")); // worn while still locked
    tail->Click();
    tail->Click();
    EXPECT_EQ(StoredInt(QStringLiteral("ClickAccessoryUnlock_501")), 1);
    EXPECT_TRUE(ItemButton(QStringLiteral("小海豹"))->IsActiveSelf());
    wardrobe->UnequipItemById(QStringLiteral("小海豹"));
    wardrobe->EquipItemById(QStringLiteral("小海豹"));
    EXPECT_TRUE(chat->lines.isEmpty()) << "worn at the unlock: the next equip stays silent once";
    wardrobe->UnequipItemById(QStringLiteral("小海豹"));
    wardrobe->EquipItemById(QStringLiteral("小海豹"));
    EXPECT_EQ(chat->lines, QStringList{QStringLiteral("它说它也想在这里上班。")});
}

// Four prerequisites are earned under differently named keys, one for each kind of rule. Three
// count at Begin, while 103 is stored under a key that does not, so the tie stays shut until
// PomodoroUnlock_103 is set. Nothing is equipped here: the line comes with the unlock itself, and
// the second ForceCheck must not repeat it.
TEST_F(Shared, LinkageOpensOnceAllFourAreEarnedAndSaysItsLineOnce) {
    Wardrobe({QStringLiteral("星星领带")});
    auto* rule = new LinkageUnlockManager(new Host::SceneObject(scene.get()));
    rule->unlockTooltip = card;
    auto* row = new LinkageUnlockCondition(rule);
    row->unlockItemName = QStringLiteral("星星领带");
    row->targetButton = ItemButton(QStringLiteral("星星领带"));
    row->unlockBubbleText = QStringLiteral("把星星系在胸口");
    for (int n : {108, 110, 112, 103})
        row->prerequisiteButtons << NewButton(QStringLiteral("p%1").arg(n), n);
    rule->unlockConditions << row;
    Settings().SetInt(QStringLiteral("Velmora_KeywordUnlock_108"), 1);
    Settings().SetInt(QStringLiteral("ClickUnlock_110"), 1);
    Settings().SetInt(QStringLiteral("MusicUnlock_112"), 1);
    Settings().SetInt(QStringLiteral("PomodoroTaskTime_Unlock_103"), 1); // no pattern reads this
    Begin();
    EXPECT_FALSE(row->targetButton->IsActiveSelf());
    Settings().SetInt(QStringLiteral("PomodoroUnlock_103"), 1);
    rule->ForceCheck();
    rule->ForceCheck();
    EXPECT_TRUE(row->targetButton->IsActiveSelf());
    EXPECT_EQ(chat->lines, QStringList{QStringLiteral("把星星系在胸口")});
    EXPECT_EQ(label->text(), QStringLiteral("新饰品已解锁: 星星领带"));
}

// Unset buttons must not pass as earned: a test for "no prerequisite is missing" would be true of
// a row that has no real button in it. Neither the row's flag nor a line may appear.
TEST_F(Shared, ALinkageRowOfOnlyUnsetPrerequisitesNeverOpens) {
    Wardrobe({QStringLiteral("星星领带")});
    auto* rule = new LinkageUnlockManager(new Host::SceneObject(scene.get()));
    auto* row = new LinkageUnlockCondition(rule);
    row->targetButton = ItemButton(QStringLiteral("星星领带"));
    row->prerequisiteButtons << nullptr << nullptr;
    rule->unlockConditions << row;
    Begin();
    EXPECT_FALSE(Settings().HasKey(QStringLiteral("LinkageUnlock_0")));
    EXPECT_TRUE(chat->lines.isEmpty());
}

/// The login rewards: 鞭炮 in the Spring Festival window, 巧克力 on Valentine's Day.
class Logins : public UnlockTests::UnlockFixture {
protected:
    // The id doubles as the item name and as the end of the claimed key. Every row has exactly one
    // of the two occasions enabled, so index 0 answers for the festival window and index 1 for
    // Valentine's Day.
    void Place() {
        rule = new LimitedLoginRewardManager(new Host::SceneObject(scene.get()));
        rule->unlockTooltip = card;
        rule->tooltipText = label;
        for (auto [id, window] : {std::pair{"鞭炮", true}, std::pair{"巧克力", false}}) {
            auto* reward = new LimitedRewardConfig(rule);
            reward->rewardId = reward->unlockItemName = QString::fromUtf8(id);
            reward->chineseNewYearEnabled = window;
            reward->valentineEnabled = !window;
            reward->targetButton = NewButton(QStringLiteral("item_") + reward->rewardId, 0);
            rule->rewardConfigs << reward;
        }
    }
    bool Open(int i) const { return rule->rewardConfigs[i]->targetButton->IsActiveSelf(); }
    LimitedLoginRewardManager* rule = nullptr;
};

// 14 February 2026 falls in both occasions, so both items open by 1.1 s. Their notices follow in
// row order, with the second on the label at 5.2 s.
TEST_F(Logins, TheFirstStartOfADayGivesTheDaysRewardsOneTooltipAfterTheOther) {
    Restart(QDateTime(QDate(2026, 2, 14), QTime(9, 0)));
    Place();
    Begin();
    engine->Step(1.1);
    EXPECT_TRUE(Open(0));
    EXPECT_TRUE(Open(1));
    EXPECT_EQ(label->text(), QStringLiteral("新饰品已解锁: 鞭炮"));
    engine->Step(4.1);
    EXPECT_EQ(label->text(), QStringLiteral("新饰品已解锁: 巧克力"));
    EXPECT_EQ(StoredInt(QStringLiteral("LimitedLoginReward_Claimed_巧克力")), 1);
}

// The 28th comes first, with a last login that is no date, and gives nothing. The clock then goes
// back to the 13th, which still counts as a new day and opens the reward.
TEST_F(Logins, ASecondStartThatDayAndAStartOnThe28thGiveNothing) {
    Restart(QDateTime(QDate(2026, 2, 28), QTime(9, 0)));
    Settings().SetString(QStringLiteral("LimitedLoginReward_LastLoginDate"), QStringLiteral("不是日期"));
    Place();
    Begin();
    engine->Step(1.1);
    EXPECT_FALSE(Open(0));
    Restart(QDateTime(QDate(2026, 2, 13), QTime(9, 0)));
    Place();
    Begin();
    engine->Step(1.1);
    EXPECT_TRUE(Open(0));
    Restart(QDateTime(QDate(2026, 2, 13), QTime(21, 0)));
    // With the claimed flag gone, the stored login day is what is left to hold back a second grant
    // at 21:00 on the same date.
    Settings().DeleteKey(QStringLiteral("LimitedLoginReward_Claimed_鞭炮"));
    Place();
    Begin();
    engine->Step(1.1);
    EXPECT_FALSE(Open(0)) << "already checked today";
}

} // namespace
