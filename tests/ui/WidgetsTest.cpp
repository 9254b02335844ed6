/*
 * Loads one QML scene and works its widgets with taps, text and clock steps. It checks how a chat
 * bubble's height follows its text, where taps put the caret, how a leading space is kept and how
 * a field rises while it is edited. Several of these happen on later ticks, so the steps between
 * actions and checks matter.
 */
#include "UiFixture.h"
#include "ui/ChatBubble.h"
#include "ui/Label.h"
#include "ui/Rect.h"
#include "ui/TextField.h"
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>

namespace {

class WidgetsTest : public UiTest::Fixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadFile(QStringLiteral(UI_TEST_DIR "/WidgetsScene.qml")));
        Ticks(1);
    }
    Ui::TextField* Field(const char* name) { return Ui::TextField::OnItem(Find<QQuickItem>(name)); }
    // Gives the window point in the middle of a character, a little above its baseline. The index
    // must be that of an existing character.
    QPoint At(const char* field, int index) {
        Ui::TextField* f = Field(field);
        const Ui::CharInfo c = f->Characters().at(index);
        return f->Input()->mapToScene(QPointF(c.originX + c.advance / 2, c.baseline - 4)).toPoint();
    }
    // The tick after the click also counts towards the time between two taps.
    void Tap(QPoint at) {
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, at);
        Ticks(1);
    }
    void Commit(const QString& text) {
        QInputMethodEvent event(QString(), {});
        event.setCommitString(text);
        QGuiApplication::sendEvent(window.get(), &event);
    }
};

TEST_F(WidgetsTest, BubbleGrowsByALineAtTheNextCheckAndPushesItsBottomDown) {
    auto* middle = Find<QQuickItem>("middle");
    auto* bottom = Find<QQuickItem>("bottom");
    auto* text = Find<Ui::Label>("bubbleText");
    const double oneLine = middle->height();
    // The bubble is its text's preferred height at a width of 600, plus 16.
    EXPECT_DOUBLE_EQ(oneLine, text->PreferredHeight(600) + 16);
    const double bottomY = bottom->y();
    text->SetText(QStringLiteral("第一行\n第二行"));
    Ticks(2);
    EXPECT_DOUBLE_EQ(middle->height(), oneLine); // not yet checked
    engine.Step(0.1);
    const double grown = middle->height() - oneLine;
    // The text now has two lines, so half of its preferred height is the one line gained.
    EXPECT_NEAR(grown, text->PreferredHeight(600) / 2, 2);
    EXPECT_DOUBLE_EQ(bottom->y(), bottomY + grown);

    text->SetText(QString());
    engine.Step(0.1);
    // An empty bubble does not shrink below 30.
    EXPECT_DOUBLE_EQ(middle->height(), std::max(30.0, text->PreferredHeight(600) + 16));
}

TEST_F(WidgetsTest, FirstTapPlacesTheCaretAndADoubleTapSelectsAll) {
    Ui::TextField* field = Field("customField");
    EXPECT_EQ(field->selectionColor, QColor("#8fa8c0"));
    EXPECT_EQ(field->caretColor, QColor("#e97f6a"));
    EXPECT_DOUBLE_EQ(field->caretWidth, 4);
    field->SetText(QStringLiteral("早上好呀"));
    Ticks(1);
    // Right of the last character: before it, not after.
    const QPoint last = At("customField", 3);
    Tap(last + QPoint(200, 0));
    EXPECT_EQ(field->CaretPosition(), 3);
    // Half a second is long enough for the next tap to count as a single one; the 0.2 s further
    // down is short enough to make a double tap.
    engine.Step(0.5);
    Tap(At("customField", 1)); // a later single tap is the field's own
    EXPECT_TRUE(field->IsFocused());
    engine.Step(0.2);
    Tap(At("customField", 1));
    EXPECT_EQ(field->SelectionAnchor(), 0);
    EXPECT_EQ(field->SelectionFocus(), 4);
    EXPECT_EQ(field->Text(), QStringLiteral("早上好呀")); // the text stays plain
    engine.Step(0.5);
    Tap(At("customField", 1)); // re-armed by the double tap
    EXPECT_EQ(field->CaretPosition(), 1);
}

TEST_F(WidgetsTest, PlaceholderSpaceStaysInFrontAndTheChatFieldRefusesIt) {
    Ui::TextField* spaced = Field("spacedField");
    EXPECT_EQ(spaced->Text(), QStringLiteral(" "));
    spaced->SetText(QString());
    EXPECT_EQ(spaced->Text(), QStringLiteral(" "));
    // The caret stands after the kept space, so typed text follows it.
    EXPECT_EQ(spaced->CaretPosition(), 1);
    spaced->SetText(QStringLiteral("a"));
    EXPECT_EQ(spaced->Text(), QStringLiteral(" a"));
    EXPECT_EQ(Field("inputField")->Text(), QString());
}

TEST_F(WidgetsTest, FieldRisesWhileEditedAndSettlesBackAfter) {
    auto* item = Find<QQuickItem>("spacedField");
    const double height = item->height();
    const double rest = Ui::Rect::AnchoredPosition(item).y();
    Field("spacedField")->Select();
    Ticks(1);
    EXPECT_NEAR(Ui::Rect::AnchoredPosition(item).y(), rest + 200, 1e-6); // half of 400 a frame
    Ticks(20);
    // When each frame covers half of what is left, 21 frames leave 400 / 2²¹, about 0.0002, well
    // within the tolerance.
    EXPECT_NEAR(Ui::Rect::AnchoredPosition(item).y(), rest + 400, 0.01);
    Field("spacedField")->Deselect();
    Ticks(20);
    EXPECT_NEAR(Ui::Rect::AnchoredPosition(item).y(), rest, 0.01);
    Field("spacedField")->SetText(QString());
    EXPECT_GE(item->height(), height);
}

} // namespace
