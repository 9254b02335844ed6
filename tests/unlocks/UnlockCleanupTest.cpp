/*
 * Runs the reset tool against live rules and checks both what it deletes and what the rules show
 * right afterwards. Place puts a click rule, a white-noise rule and a focus-time rule in one scene
 * and hands their target buttons to the tool. The tests unlock rows through clicks, a selected
 * pair or a stored total, then clean. A row stays closed after that only if its condition no
 * longer holds.
 */
#include "unlocks/ClickUnlockManager.h"
#include "unlocks/MusicUnlockManager.h"
#include "unlocks/PomodoroUnlockManager.h"
#include "unlocks/UnlockFixture.h"
#include "unlocks/UnlockStateCleanupTool.h"

using namespace Backpack;

namespace {

/// The reset tool over a click rule (眼罩 at 20 head clicks), a white-noise rule (耳机 at
/// 1 with 2) and a focus-time rule (闹钟头 at 1 h).
class Cleanup : public UnlockTests::UnlockFixture {
protected:
    void Place() {
        auto* object = new Host::SceneObject(scene.get());
        clicks = new ClickUnlockManager(object);
        clicks->chatWindow = chat;
        auto* click = new ClickUnlockCondition(clicks);
        click->requiredClickCount = 20;
        // Sets the fixture's pointer and the row's target in one go, so both name the same button.
        click->targetButton = mask = NewButton(QStringLiteral("item_眼罩"), 110);
        clicks->unlockConditions << click;
        clicks->headClickButton = head = NewButton(QStringLiteral("head"), 0);

        music = new UnlockTests::FakeMusic(new Host::SceneObject(scene.get()));
        noise = new MusicUnlockManager(new Host::SceneObject(scene.get()));
        noise->musicPlayer = music;
        auto* pair = new MusicUnlockCondition(noise);
        pair->whiteNoise1Index = 1, pair->whiteNoise2Index = 2;
        // The parentheses are needed: << binds tighter than =, so without them the old pointer
        // would go into the list.
        pair->targetButtons << (headphones = NewButton(QStringLiteral("item_耳机"), 112));
        noise->unlockConditions << pair;

        // This rule gets no timer. Its hour comes from the total that the first test stores.
        focus = new PomodoroUnlockManager(new Host::SceneObject(scene.get()));
        focus->autoStartOnWake = false;
        auto* hour = new PomodoroUnlockCondition(focus);
        hour->requiredHours = 1;
        hour->targetButton = clockHead = NewButton(QStringLiteral("item_闹钟头"), 103);
        focus->unlockConditions << hour;

        auto* owner = new Host::SceneObject(scene.get());
        tool = new UnlockStateCleanupTool(owner);
        tool->cleanupAllButton = button = NewButton(QStringLiteral("cleanupAllButton"), 0);
        tool->targetButtons = {mask, headphones, clockHead};
    }
    ClickUnlockManager* clicks = nullptr;
    MusicUnlockManager* noise = nullptr;
    PomodoroUnlockManager* focus = nullptr;
    UnlockTests::FakeMusic* music = nullptr;
    UnlockStateCleanupTool* tool = nullptr;
    Ui::Button *mask = nullptr, *headphones = nullptr, *clockHead = nullptr, *head = nullptr,
               *button = nullptr;
};

TEST_F(Cleanup, CleanAllZeroesTheCountsDeletesTheFlagsAndReshowsEveryRowFromWhatIsKept) {
    // Written before Begin so that the focus rule starts with 3600 seconds, exactly its 1 hour.
    Settings().SetFloat(QStringLiteral("PomodoroTotalSeconds_Total"), 3600);
    // No button here has number 115, yet the key must go: these bubble records are cleared whether
    // or not their number is among the tool's targets.
    Settings().SetInt(QStringLiteral("CompanionFirstEquip_115"), 1);
    Settings().SetInt(QStringLiteral("PomodoroFirstEquip_103"), 1);
    Settings().SetInt(QStringLiteral("FirstEquipShown_112"), 1); // not the tool's
    Settings().SetInt(QStringLiteral("Velmora_KeywordUnlock_108"), 1);
    Place();
    Begin();
    for (int i = 0; i < 20; ++i)
        head->Click();
    music->w1 = 1, music->w2 = 2;
    engine->Step(0.6);
    // An assert, not an expect: the checks after the cleaning mean nothing unless all three rows
    // were open before it.
    ASSERT_TRUE(mask->IsActiveSelf() && headphones->IsActiveSelf() && clockHead->IsActiveSelf());
    music->w2 = 0; // switched away: the white-noise row now stands on its flag alone
    engine->Step(0.6);

    // No step follows, so the rows must be shown afresh within the click itself.
    button->Click();
    EXPECT_EQ(clicks->GetClickCount(BodyPart::Head), 0);
    EXPECT_FALSE(mask->IsActiveSelf()) << "its count is zero again";
    EXPECT_FALSE(headphones->IsActiveSelf()) << "its flag is gone and its pair is not selected";
    EXPECT_TRUE(clockHead->IsActiveSelf()) << "the kept focus total opens it again";
    // The flag was deleted and then written again, because the kept total still meets the hour.
    EXPECT_EQ(Settings().GetInt(QStringLiteral("PomodoroUnlock_103")), 1);
    // Asks for the key itself, since a flag reset to 0 would not count as deleted.
    EXPECT_FALSE(Settings().HasKey(QStringLiteral("ClickUnlock_110")));
    EXPECT_FALSE(Settings().HasKey(QStringLiteral("MusicUnlock_112")));
    EXPECT_FALSE(Settings().HasKey(QStringLiteral("CompanionFirstEquip_115")));
    EXPECT_FALSE(Settings().HasKey(QStringLiteral("PomodoroFirstEquip_103")));
    EXPECT_TRUE(Settings().HasKey(QStringLiteral("FirstEquipShown_112")));
    EXPECT_TRUE(Settings().HasKey(QStringLiteral("Velmora_KeywordUnlock_108")));
    // The 3 keys match the three target buttons, one flag each. The 2 bubble records are the
    // CompanionFirstEquip and PomodoroFirstEquip keys stored above.
    EXPECT_EQ(tool->GetStatusMessage(),
              QStringLiteral("已清理 3 个点击次数记录，已清理 3 个键值，已清理 2 个气泡记录"));
}

TEST_F(Cleanup, APairStillSelectedUnlocksAgainAtOnce) {
    Place();
    Begin();
    music->w1 = 1, music->w2 = 2;
    engine->Step(0.6);
    // Called directly instead of through the button. The player still has 1 and 2 selected, so the
    // flag is deleted and set again before the call returns.
    tool->CleanupAllUnlockData();
    EXPECT_TRUE(headphones->IsActiveSelf());
    EXPECT_EQ(Settings().GetInt(QStringLiteral("MusicUnlock_112")), 1);
}

} // namespace
