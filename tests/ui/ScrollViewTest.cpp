/*
 * Checks how a scroll offset maps to a normalized position, 1 at the top and 0 at the bottom, as
 * one view is scrolled and its content changes height.
 */
#include "ui/ScrollView.h"
#include "UiFixture.h"

namespace {

using UiTest::Fixture;

TEST_F(Fixture, ScrollPositionIsOneAtTheTopAndZeroAtTheBottom) {
    Load(R"(
ScrollView {
    objectName: "view"; width: 600; height: 1000
    content: Item { objectName: "content"; height: 3000 }
})");
    auto* view = Find<Ui::ScrollView>("view");
    ASSERT_TRUE(view && view->Content());
    EXPECT_DOUBLE_EQ(view->Content()->width(), 600) << "content takes the view's width";
    EXPECT_DOUBLE_EQ(view->Range(), 2000);
    EXPECT_DOUBLE_EQ(view->NormalizedPosition(), 1);

    view->ScrollToBottom();
    EXPECT_DOUBLE_EQ(view->contentY(), 2000);
    EXPECT_DOUBLE_EQ(view->NormalizedPosition(), 0);

    // The share counts up from the bottom, so 0.25 lands at (1 - 0.25) * 2000 = 1500.
    view->SetNormalizedPosition(0.25);
    EXPECT_DOUBLE_EQ(view->contentY(), 1500);
    view->SetNormalizedPosition(7);
    EXPECT_DOUBLE_EQ(view->NormalizedPosition(), 1);

    view->ScrollToBottom();
    // The range drops to 1200 - 1000 = 200, which pulls the offset back from 2000 to 200.
    view->Content()->setHeight(1200); // shrinking keeps the content in range
    EXPECT_DOUBLE_EQ(view->contentY(), 200);
    EXPECT_DOUBLE_EQ(view->NormalizedPosition(), 0);
    view->Content()->setHeight(500);
    EXPECT_DOUBLE_EQ(view->NormalizedPosition(), 1) << "short content stands at the top";
    EXPECT_DOUBLE_EQ(view->Velocity(), 0);
}

} // namespace
