/*
 * Draws nine chat bubble cards twice in the same places, once as the real banded cards and once as
 * plain reference copies, and requires the two pictures to match pixel for pixel. The stage's
 * "whole" property switches between the two sets, and "growing" puts the real cards into the state
 * they have while a reply arrives. For each scale and shift the test then checks the area every
 * card reports as covered against the colours in the banded picture. The whole test runs with
 * growing off and on.
 */
#include "chat/ChatSceneFixture.h"
#include "ui/Label.h"
#include "ui/SceneLabels.h"
#include "ui/ScrollBackdrop.h"
#include <QtQml/qqml.h>
#include <cmath>

namespace {

// Bubble cards of many heights over a striped room, and in their places copies whose shadow is
// one whole see-through rectangle under the card, as the card is drawn without its bands. The
// two pictures must be alike pixel for pixel, at every stage scale and at positions that fall
// between pixels.
constexpr const char* SCENE = R"(
import Velmora.Scenes
Item {
    id: stage
    objectName: "stage"
    transformOrigin: Item.TopLeft
    width: 1080; height: 1920
    property bool whole: false
    property bool growing: false
    component WholeShadowCard: Item {
        id: ref
        property bool user: false
        Rectangle {
            x: card.x; y: 6; width: card.width; height: card.height; radius: card.radius
            color: Theme.outline; opacity: 0.16
        }
        Rectangle {
            id: card
            x: ref.user ? ref.width - width : 0
            width: Math.max(words.width + 64, 112); height: ref.height
            radius: Math.min(Theme.radius, height / 2)
            color: ref.user ? "#dbe5ee" : Theme.paper
            border.color: Theme.outline; border.width: 3
        }
        Label {
            id: words
            x: card.x + 32; anchors.verticalCenter: card.verticalCenter
            wrapMode: Text.Wrap; color: Theme.ink
        }
    }
    Repeater {
        model: 48
        Rectangle { y: index * 40 + 3; width: 1080; height: 17; color: index % 2 ? "#6b8fb0" : "#e0b080" }
    }
    Repeater {
        model: [30, 72, 96, 97, 100, 116, 133, 260, 731]
        Item {
            required property int modelData
            required property int index
            y: 40 + index * 200 + (index % 4) * 0.25
            ChatBubbleCard {
                objectName: "card" + parent.index
                visible: !stage.whole
                growing: stage.growing
                user: parent.index % 2 === 1
                x: parent.index * 53.3
                width: 500; height: parent.modelData
            }
            WholeShadowCard {
                objectName: "whole" + parent.index
                visible: stage.whole
                user: parent.index % 2 === 1
                x: parent.index * 53.3
                width: 500; height: parent.modelData
            }
        }
    }
})";

// While a reply grows in it, the card itself is drawn in bands too.
class BubbleCard : public TestSupport::ChatScene, public testing::WithParamInterface<bool> {};

TEST_P(BubbleCard, TheBandedShadowAndCardLookLikeWholeOnesAtEveryScaleAndHeight) {
    QQuickItem* stage = LoadInline(SCENE);
    ASSERT_TRUE(stage);
    // Must match the number of heights in the scene's Repeater model, since the items are looked
    // up by index.
    const int cards = 9;
    for (int i = 0; i < cards; ++i) {
        // Cards 0, 3 and 6 get a single character, the others a whole sentence.
        const QString words = i % 3 ? QStringLiteral("从前有一座山，山里有一座庙。") : QStringLiteral("好");
        for (const char* side : {"card", "whole"}) {
            QQuickItem* item = ItemNamed(stage, QLatin1String(side) + QString::number(i));
            ASSERT_TRUE(item) << side << i;
            Ui::Label* label = Ui::FirstLabelBelow(item);
            ASSERT_TRUE(label);
            // A fixed width gives both sets the same layout; in the reference copy it makes a card
            // of 300 + 64 = 364 units.
            label->setWidth(300);
            label->SetText(words);
        }
    }
    stage->setProperty("growing", GetParam());
    const auto picture = [&](bool whole) {
        stage->setProperty("whole", whole);
        // The switch of visibility needs a tick before the window is grabbed.
        engine->Ticks(1);
        return window->grabWindow();
    };
    // The fractional scales put card edges between pixels: card 1 sits at y 240.25, which is
    // 88.8925 at scale 0.37 before the shift is added.
    for (const double scale : {1.0, 0.5, 2.0 / 3.0, 0.37}) {
        for (const double shift : {0.0, 0.3, 0.5, 0.85}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", shift " << shift);
            stage->setScale(scale);
            stage->setY(shift);
            // The reference picture is taken last, so the real cards are hidden from here on.
            // Below, geometry comes from the items and colours from the banded picture.
            const QImage banded = picture(false), whole = picture(true);
            ASSERT_EQ(banded.size(), whole.size());
            int differ = 0, shadowed = 0;
            // The top right corner lies above the first stripe and beside the cards, so it shows
            // the bare background. Counting pixels unlike it proves that the picture is not one
            // flat colour, without which two blank pictures would match.
            const QRgb room = banded.pixel(banded.width() - 1, 0);
            for (int y = 0; y < banded.height(); ++y)
                for (int x = 0; x < banded.width(); ++x) {
                    differ += banded.pixel(x, y) != whole.pixel(x, y);
                    shadowed += banded.pixel(x, y) != room;
                }
            EXPECT_EQ(differ, 0);
            EXPECT_GT(shadowed, 0) << "nothing was drawn";
            // What a card tells the chat's backdrop it covers is all paper, but for its words
            // (a card too short for a straight middle covers nothing).
            int covering = 0;
            for (int i = 0; i < cards; ++i) {
                QQuickItem* card = ItemNamed(stage, QStringLiteral("card") + QString::number(i));
                // Passing false asks for an existing attached object without creating one, so a
                // card that never set up its cover fails the assertion.
                const auto* attached = qobject_cast<Ui::ScrollBackdropAttached*>(
                    qmlAttachedPropertiesObject<Ui::ScrollBackdrop>(card, false));
                ASSERT_TRUE(attached);
                if (attached->Cover().isEmpty())
                    continue;
                ++covering;
                const QRectF cover = card->mapRectToScene(attached->Cover());
                // Rounds inwards, to pixels that lie wholly inside the cover. QRect's corner
                // points are inclusive, hence the -1: a cover from 10.3 to 20.7 gives pixels 11 to
                // 19.
                const QRect pixels(
                    QPoint(int(std::ceil(cover.left())), int(std::ceil(cover.top()))),
                    QPoint(int(std::floor(cover.right())) - 1, int(std::floor(cover.bottom())) - 1));
                QQuickItem* label = Ui::FirstLabelBelow(card);
                // One pixel more on each side leaves out the soft edges of the letters.
                const QRect words =
                    label->mapRectToScene(label->boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
                // The tallest cards reach under the next one, and the last out of the window.
                QRect next;
                // Card 7 starts at 1440.75 and is 260 high, so it ends at 1700.75, below the top
                // of card 8 at 1640. The margin of 9 units takes in the next card's border and
                // shadow. For the last card the rectangle stays empty and excludes nothing.
                if (i + 1 < cards) {
                    QQuickItem* below = ItemNamed(stage, QStringLiteral("card") + QString::number(i + 1));
                    next =
                        below->mapRectToScene(below->boundingRect().adjusted(-9, -9, 9, 9)).toAlignedRect();
                }
                // Odd cards are the user's, as in the scene. The other colour has to agree with
                // the theme's paper.
                const QRgb paper = QColor(i % 2 ? "#dbe5ee" : "#fbf6ec").rgb();
                int other = 0;
                // Card 8 runs from 1640 to 2371 on a stage 1920 high, so rows beyond the picture
                // must be cut off before a pixel is read.
                for (int y = pixels.top(); y <= std::min(pixels.bottom(), banded.height() - 1); ++y)
                    for (int x = pixels.left(); x <= pixels.right(); ++x)
                        other += !words.contains(x, y) && !next.contains(x, y) && banded.pixel(x, y) != paper;
                EXPECT_EQ(other, 0) << "card " << i << " covers what is not its paper";
            }
            // Exactly seven of the nine must report a cover; otherwise cards that report nothing
            // would skip the colour check unnoticed.
            EXPECT_EQ(covering, cards - 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Growing, BubbleCard, testing::Bool());

} // namespace
