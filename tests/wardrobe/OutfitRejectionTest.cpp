/*
 * Checks the refusal that plays when certain buttons are pressed: the button's face shakes, a line
 * appears in the chat and a sound plays. The fixture sets up two configured buttons and starts the
 * scene, and the tests then send pointer presses and step the clock. The shake moves only the
 * face, an item inside the button, and must bring it back to where it rested.
 */
#include "wardrobe/OutfitRejectionSystem.h"
#include "wardrobe/WardrobeFixture.h"

using DeepSeek::OutfitRejectionSystem;
using DeepSeek::RejectionButtonConfig;

namespace {

/// Two refusing buttons, each with a face to shake, and the chat window.
class Rejection : public TestSupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        rejection = new OutfitRejectionSystem(scene.get());
        rejection->chatWindow = window;
        for (int i = 0; i < 2; ++i) {
            buttons[i] = new Ui::Button(scene.get());
            faces[i] = new QQuickItem(buttons[i]);
            // A resting place away from the origin tells a true return from a reset to zero.
            faces[i]->setPosition({10, 20});
            auto* config = new RejectionButtonConfig(rejection);
            config->targetButton = buttons[i];
            // The first button has an item id and uses the default line; the second has no id and
            // gets a line of its own.
            config->itemId = i == 0 ? QStringLiteral("荧光墨镜") : QString();
            rejection->rejectionButtons << config;
        }
        rejection->rejectionButtons[1]->customRejectionLine = QStringLiteral("不要这个。");
        Begin();
        TakeSounds();
    }
    // The refusal answers to the pointer going down, not to the click, so the two can be tested
    // apart.
    void Press(int i) { Q_EMIT buttons[i]->pointerDown({}); }

    OutfitRejectionSystem* rejection = nullptr;
    Ui::Button* buttons[2] = {};
    QQuickItem* faces[2] = {};
};

TEST_F(Rejection, APressShakesTheFaceAndBrimmoObjectsWithTheClick) {
    int clicks = 0;
    buttons[0]->AddListener(nullptr, [&] { ++clicks; });
    Press(0);
    engine->Ticks(2);
    EXPECT_NE(faces[0]->position(), QPointF(10, 20));
    EXPECT_EQ(buttons[0]->position(), QPointF(0, 0));
    EXPECT_EQ(bubbles.texts, QStringList{"这就是你的审美吗……"});
    EXPECT_EQ(TakeSounds(), QStringList{"xuanzhong"});
    EXPECT_TRUE(rejection->IsItemRejected(QStringLiteral("荧光墨镜")));
    buttons[0]->Click();
    EXPECT_EQ(clicks, 1) << "the button's own click still lands";
    engine->Step(0.4);
    EXPECT_EQ(faces[0]->position(), QPointF(10, 20));
}

TEST_F(Rejection, ASecondPressOrAnotherButtonRestartsFromTheRestingPlace) {
    Press(0);
    engine->Ticks(5);
    // The face is displaced at this point. If the second shake took that as its resting place, the
    // face would end up beside (10, 20).
    Press(0);
    engine->Ticks(3);
    Press(1);
    EXPECT_EQ(faces[0]->position(), QPointF(10, 20)) << "the first goes back at once";
    engine->Ticks(2);
    EXPECT_NE(faces[1]->position(), QPointF(10, 20));
    engine->Step(0.5);
    EXPECT_EQ(faces[0]->position(), QPointF(10, 20));
    EXPECT_EQ(faces[1]->position(), QPointF(10, 20));
    EXPECT_EQ(bubbles.texts.last(), "不要这个。");
}

TEST_F(Rejection, WithoutALineTheFaceStillShakesButNothingIsSaid) {
    // The first button has no line of its own, so clearing the default leaves it nothing to say.
    rejection->defaultRejectionLine.clear();
    Press(0);
    engine->Ticks(2);
    EXPECT_NE(faces[0]->position(), QPointF(10, 20));
    EXPECT_TRUE(bubbles.texts.isEmpty());
    EXPECT_TRUE(TakeSounds().isEmpty());
    EXPECT_FALSE(rejection->IsItemRejected(QString()));
}

} // namespace
