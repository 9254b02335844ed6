/*
 * Checks the sizes and places that LayoutGroup gives its children, and the conversion between item
 * positions and anchored ones in Ui::Rect. The group tests load a scene and call RebuildNow, then
 * read the geometry with no tick in between, so nested groups must be settled when that call
 * returns.
 */
#include "UiFixture.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/Rect.h"

namespace {

using UiTest::Fixture;

TEST_F(Fixture, RebuildNowLaysNestedGroupsOutAtOnce) {
    Load(R"(
LayoutGroup {
    objectName: "outer"; width: 600; spacing: 20; padding: 10; fitHeight: true; controlChildWidth: true
    Rectangle { objectName: "top"; height: 100 }
    LayoutGroup {
        objectName: "inner"; fitHeight: true; controlChildWidth: true; spacing: 5
        Label { objectName: "text"; wrapMode: Text.Wrap }
        Rectangle { objectName: "foot"; height: 40 }
    }
    Rectangle { objectName: "hidden"; height: 999; visible: false }
    Rectangle { objectName: "bottom"; height: 50 }
})");
    auto* outer = Find<Ui::LayoutGroup>("outer");
    auto* inner = Find<Ui::LayoutGroup>("inner");
    auto* text = Find<Ui::Label>("text");
    // Sixteen characters fit in 580 (16 * 36 = 576), so forty break into 16, 16 and 8.
    text->SetText(QString(40, QChar(0x4e00))); // forty Han at 36 units: three lines at 580
    Ui::LayoutGroup::RebuildNow(outer);

    // 580 is the outer width of 600 less the padding of 10 on both sides. The inner group has no
    // padding and passes the full width on to its label.
    EXPECT_DOUBLE_EQ(inner->width(), 580);
    EXPECT_DOUBLE_EQ(text->width(), 580);
    const double textHeight = text->height();
    EXPECT_GT(textHeight, 2.5 * 36);
    EXPECT_DOUBLE_EQ(inner->height(), textHeight + 5 + 40);
    EXPECT_DOUBLE_EQ(inner->y(), 10 + 100 + 20);
    // The hidden rectangle between the two adds neither its height of 999 nor a second spacing.
    EXPECT_DOUBLE_EQ(Find<QQuickItem>("bottom")->y(), inner->y() + inner->height() + 20);
    EXPECT_DOUBLE_EQ(outer->height(), 10 + 100 + 20 + inner->height() + 20 + 50 + 10);
}

TEST_F(Fixture, AHorizontalGroupStacksLeftToRight) {
    Load(R"(
LayoutGroup {
    objectName: "row"; orientation: LayoutGroup.Horizontal; spacing: 8; paddingLeft: 4; fitWidth: true
    Rectangle { width: 100; height: 30 }
    Rectangle { objectName: "second"; width: 50; height: 60 }
})");
    Ui::LayoutGroup::RebuildNow(Find<QQuickItem>("row"));
    EXPECT_DOUBLE_EQ(Find<QQuickItem>("second")->x(), 4 + 100 + 8);
    // 162 in all: the left padding counts once and no spacing follows the last child.
    EXPECT_DOUBLE_EQ(Find<QQuickItem>("row")->width(), 4 + 100 + 8 + 50);
    // The row fits only its width, so across its direction it reports the tallest child as
    // implicit height.
    EXPECT_DOUBLE_EQ(Find<QQuickItem>("row")->implicitHeight(), 60);
}

TEST_F(Fixture, AnchoredPositionsAreYUpFromTheParentsCentre) {
    Load(R"(Item { width: 1000; height: 800; Item { objectName: "c"; width: 100; height: 50 } })");
    auto* item = Find<QQuickItem>("c");
    Ui::Rect::SetAnchoredPosition(item, QPointF(0, 100));
    // The centre of the parent is (500, 400) and the child's own centre is its pivot, so x is 500
    // - 50 = 450 and y is 275 from the top.
    EXPECT_EQ(item->position(), QPointF(450, 400 - 100 - 25)); // 100 up from the centre
    EXPECT_EQ(Ui::Rect::AnchoredPosition(item), QPointF(0, 100));
    // Anchored at the bottom-left corner with the pivot on the left edge's middle.
    Ui::Rect::SetAnchoredPosition(item, QPointF(10, 20), {0, 0}, {0, 0.5});
    // A pivot of 0 across leaves x at 10, and half the height of 50 comes off y, giving 755.
    // Reading the position back needs the same anchor and pivot as setting it.
    EXPECT_EQ(item->position(), QPointF(10, 800 - 20 - 25));
    EXPECT_EQ(Ui::Rect::AnchoredPosition(item, {0, 0}, {0, 0.5}), QPointF(10, 20));
}

} // namespace
