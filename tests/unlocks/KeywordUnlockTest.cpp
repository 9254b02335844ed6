/*
 * Sends chat messages to the keyword rule and checks which items open. Place builds five wardrobe
 * items and one row for each, Begin starts the rule, and Send raises the static message event that
 * the rule listens to. The items are numbered from 100 in the order listed, and those numbers end
 * the stored keys. Counts and flags are read back after Restart, which needs a new Place and
 * Begin.
 */
#include "unlocks/KeywordUnlockManager.h"
#include "unlocks/UnlockFixture.h"

using namespace Backpack;

namespace {

/// The keyword rule with the scene's rows on a small wardrobe.
class Keywords : public UnlockTests::UnlockFixture {
protected:
    void Place() {
        // The order fixes the keys: 蝴蝶结 is 100, 新春 is 103 and 铃铛 is 104. Inserting an item earlier
        // in the list would shift the numbers that the tests spell out.
        Wardrobe({QStringLiteral("蝴蝶结"), QStringLiteral("颜表情头"), QStringLiteral("挂画"),
                  QStringLiteral("新春"), QStringLiteral("铃铛")});
        rule = new KeywordUnlockManager(new Host::SceneObject(scene.get()));
        rule->tooltipConfig.unlockTooltip = card;
        rule->tooltipConfig.tooltipText = label;
        Row({QStringLiteral("可爱")}, "蝴蝶结", false, 0)->unlockBubbleText = QStringLiteral("有点害羞");
        Row({QStringLiteral("担心"), QStringLiteral("开心"), QStringLiteral("wow")}, "颜表情头", true, 3);
        // Counting is switched off, yet the 5 still applies: with no keywords, every message
        // counts towards it.
        Row({}, "挂画", false, 5);
        Row({QStringLiteral("过年")}, "新春", false, 0)->chineseNewYearEnabled = true;
        // Depends on the bow twice: it must be unlocked and worn before a message counts towards
        // the 3.
        auto* bell = new AccessoryPrerequisiteUnlockCondition(rule);
        bell->targetButton = ItemButton(QStringLiteral("铃铛"));
        bell->prerequisiteButton = ItemButton(QStringLiteral("蝴蝶结"));
        bell->requiredDialogCount = 3;
        bell->unlockItemName = QStringLiteral("铃铛");
        rule->accessoryPrerequisiteConditions << bell;
    }
    // The id is both item id and display name, so it must be in the wardrobe list above or the
    // target button is null. The returned row can still be adjusted until Begin.
    KeywordUnlockCondition* Row(const QStringList& words, const char* id, bool counting, int count) {
        auto* row = new KeywordUnlockCondition(rule);
        row->keywords = words;
        row->requireCountEnabled = counting;
        row->requiredCount = count;
        row->unlockItemName = QString::fromUtf8(id);
        row->targetButton = ItemButton(row->unlockItemName);
        row->lockButton = NewButton(QStringLiteral("lock_") + row->unlockItemName, 0);
        rule->unlockConditions << row;
        return row;
    }
    // The tests look at the result right after this call without a step, so the rule has to do its
    // work inside the raise.
    void Send(const QString& text) { Host::StaticEvent<DeepSeek::UserMessageSent>().Raise(text); }
    bool Unlocked(const char* id) { return rule->IsItemUnlocked(ItemButton(QString::fromUtf8(id))); }
    KeywordUnlockManager* rule = nullptr;
};

TEST_F(Keywords, AKeywordInsideALongerMessageOpensItsItemAtOnce) {
    Place();
    Begin();
    EXPECT_FALSE(ItemButton(QStringLiteral("蝴蝶结"))->IsActiveSelf());
    Send(QStringLiteral("你今天真可爱呀"));
    EXPECT_TRUE(Unlocked("蝴蝶结"));
    EXPECT_TRUE(ItemButton(QStringLiteral("蝴蝶结"))->IsActiveSelf());
    EXPECT_EQ(label->text(), QStringLiteral("已解锁【蝴蝶结】"));
    EXPECT_EQ(StoredInt(QStringLiteral("Velmora_KeywordUnlock_100")), 1);
}

// Without a tooltip set in the scene the rule looks one up by name, and takes only the unlock
// tooltip: another card with a player and a name of the same kind, found first, stays still.
TEST_F(Keywords, WithoutASetTooltipTheLookUpTakesOnlyTheUnlockTooltip) {
    // The renamed card keeps its player and label, so it remains a plausible wrong match for the
    // search.
    card->setObjectName(QStringLiteral("completedTooltip"));
    auto* unlock = new Host::SceneObject(scene.get());
    unlock->setObjectName(QStringLiteral("unlockTooltip"));
    auto* unlockLabel = new Ui::Label(unlock);
    (new Ui::TooltipPlayer(unlock))->label = unlockLabel;
    Place();
    // Place has just set both fields, so they are cleared after it and before the rule starts.
    rule->tooltipConfig.unlockTooltip = nullptr;
    rule->tooltipConfig.tooltipText = nullptr;
    Begin();
    Send(QStringLiteral("可爱"));
    EXPECT_EQ(unlockLabel->text(), QStringLiteral("已解锁【蝴蝶结】"));
    EXPECT_TRUE(label->text().isEmpty()) << "the other card's note is left alone";
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(Keywords, ACountingRowCountsAMessageOnceAndKeepsItsCountAcrossRestarts) {
    Place();
    Begin();
    Send(QStringLiteral("我很担心，也很开心")); // two keywords, one message
    EXPECT_EQ(rule->GetKeywordCount(ItemButton(QStringLiteral("颜表情头"))), 1);
    Send(QStringLiteral("WOW 🎉🎉")); // capitals match a keyword in small letters
    // The count stands at 2 here: one for the message with two keywords and one for WOW.
    Restart();
    Place();
    Begin();
    EXPECT_EQ(rule->GetKeywordCount(ItemButton(QStringLiteral("颜表情头"))), 2);
    EXPECT_FALSE(Unlocked("颜表情头"));
    // 9990 + 2 + 4 = 9996 UTF-16 units, as each emoji takes two. A 担 followed by 开 is not 担心, so
    // the match lies in the 开心 near the very end and brings the count to 3.
    Send(QString(9990, u'担') + QStringLiteral("开心😀😀")); // ten thousand units, emoji at the end
    EXPECT_TRUE(Unlocked("颜表情头"));
}

TEST_F(Keywords, ARowWithoutKeywordsCountsEveryMessage) {
    Place();
    Begin();
    // Four messages leave the row one short of its 5.
    for (int i = 0; i < 4; ++i)
        Send(QStringLiteral("消息"));
    EXPECT_FALSE(Unlocked("挂画"));
    Send(QStringLiteral("第五条"));
    EXPECT_TRUE(Unlocked("挂画"));
}

TEST_F(Keywords, AWindowRowOpensOnTheLastEveningAndAnswersWithItsExpiryLineAfter) {
    Restart(QDateTime(QDate(2026, 2, 27), QTime(23, 59)));
    Place();
    Begin();
    Send(QStringLiteral("过年好"));
    EXPECT_TRUE(Unlocked("新春"));
    // One second after the window's last instant, and a year later, so the window has to follow
    // the current year.
    Restart(QDateTime(QDate(2027, 2, 28), QTime(0, 0, 1)));
    // The flag from the 2026 run would otherwise bring the item back as unlocked and hide the
    // expiry answer.
    Settings().DeleteKey(QStringLiteral("Velmora_KeywordUnlock_103"));
    Place();
    Begin();
    Send(QStringLiteral("过年好"));
    EXPECT_FALSE(Unlocked("新春"));
    EXPECT_EQ(chat->lines, QStringList{QStringLiteral("这个道具已经错过了限定时间...")});
}

TEST_F(Keywords, TheBellCountsOnlyMessagesSentWhileTheBowIsUnlockedAndWorn) {
    Place();
    Begin();
    Send(QStringLiteral("可爱"));
    // The bow is unlocked by now but not worn, so neither message counts.
    Send(QStringLiteral("一"));
    EXPECT_EQ(rule->GetAccessoryPrerequisiteDialogCount(ItemButton(QStringLiteral("铃铛"))), 0) << "not worn";
    wardrobe->EquipItemById(QStringLiteral("蝴蝶结"));
    // These texts hold no keyword. The bell counts messages whatever they say, and the third one
    // opens it.
    for (int i = 0; i < 3; ++i)
        Send(QStringLiteral("戴着说话"));
    EXPECT_TRUE(rule->IsAccessoryPrerequisiteItemUnlocked(ItemButton(QStringLiteral("铃铛"))));
    EXPECT_EQ(StoredInt(QStringLiteral("Velmora_AccessoryUnlock_104")), 1);
}

} // namespace
