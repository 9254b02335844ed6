/*
 * Plays a tooltip card on the stepped clock, sixty ticks a second, and samples its alpha, place
 * and text at chosen ticks. Two messages are shown at once: the first plays straight away and the
 * second waits until the first has faded out.
 */
#include "UiFixture.h"
#include "host/SceneObject.h"
#include "ui/GroupAlpha.h"
#include "ui/Rect.h"
#include "ui/TooltipPlayer.h"

namespace {

using UiTest::Fixture;

TEST_F(Fixture, TooltipsStartedTogetherPlayOneAfterAnotherFromTheirRestingPlace) {
    Load(R"(Item { width: 1080; height: 1920; VTooltip { objectName: "tip"; y: 1500 } })");
    auto* card = Find<Host::SceneObject>("tip");
    auto* player = card->GetComponent<Ui::TooltipPlayer>();
    ASSERT_TRUE(player);
    // Read before anything plays, because the fade moves the card and later checks need its
    // starting place.
    const QPointF rest = Ui::Rect::AnchoredPosition(card);
    Ui::GroupAlpha* group = Ui::GroupAlpha::On(card);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->BlocksInput());

    player->Show(QStringLiteral("已解锁：蝴蝶结"), 1.0);
    player->Show(QStringLiteral("已解锁：铃铛"), 1.0);
    // The message being played is not counted as queued.
    EXPECT_EQ(player->Queued(), 1);
    EXPECT_EQ(player->label->text(), QStringLiteral("已解锁：蝴蝶结"));
    Ticks(15); // 0.25 s fade in
    EXPECT_NEAR(group->Alpha(), 1, 1e-6);
    Ticks(60 + 6); // held, then partway through the fade out
    EXPECT_LT(group->Alpha(), 1);
    EXPECT_GT(Ui::Rect::AnchoredPosition(card).y(), rest.y()) << "rises as it fades";
    EXPECT_EQ(player->label->text(), QStringLiteral("已解锁：蝴蝶结"));
    Ticks(10); // the second begins where the first began
    EXPECT_EQ(player->label->text(), QStringLiteral("已解锁：铃铛"));
    EXPECT_EQ(Ui::Rect::AnchoredPosition(card), rest);
    Ticks(15 + 60 + 15 + 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(card->IsActiveSelf());
    EXPECT_EQ(Ui::Rect::AnchoredPosition(card), rest);

    // The card switched itself off after the last message, so Show must switch it on again.
    player->Show(QStringLiteral("再来一次"));
    EXPECT_TRUE(card->IsActiveSelf());
    EXPECT_TRUE(player->IsPlaying());
}

} // namespace
