/*
 * Drives a text field through a shown window: key clicks and input method commits go to the
 * window, and the field's signals are written into one ordered log. The scene holds a plain field
 * and a password field, but only the plain one is listened to. Comparing the whole log checks the
 * order of the events as well as their text.
 */
#include "ui/TextField.h"
#include "UiFixture.h"
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>

namespace {

class TextFieldTest : public UiTest::Fixture {
protected:
    void SetUp() override {
        Load(R"(
Item {
    width: 1080; height: 1920
    VTextField { objectName: "name"; y: 100; placeholder: "你的名字" }
    VTextField { objectName: "key"; y: 300; password: true }
})");
        field = Ui::TextField::OnItem(Find<QQuickItem>("name"));
        ASSERT_TRUE(field);
        QObject::connect(field, &Ui::TextField::valueChanged,
                         [this](const QString& t) { log << "value " + t; });
        QObject::connect(field, &Ui::TextField::submitted,
                         [this](const QString& t) { log << "submit " + t; });
        QObject::connect(field, &Ui::TextField::endEdit, [this](const QString& t) { log << "end " + t; });
        QObject::connect(field, &Ui::TextField::selected, [this] { log << "select"; });
        QObject::connect(field, &Ui::TextField::deselected, [this] { log << "deselect"; });
    }
    // Delivers finished text as an input method does, with no preedit part. It is sent to the
    // window, so it reaches whichever item has focus: select a field first.
    void Commit(const QString& text) {
        QInputMethodEvent event(QString(), {});
        event.setCommitString(text);
        QGuiApplication::sendEvent(window.get(), &event);
    }
    Ui::TextField* field = nullptr;
    QStringList log;
};

TEST_F(TextFieldTest, ChineseCommitsAndKeysRaiseTheFieldsEvents) {
    field->Select();
    Commit(QStringLiteral("你好"));
    QTest::keyClick(window.get(), Qt::Key_A);
    QTest::keyClick(window.get(), Qt::Key_Return);
    QTest::keyClick(window.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(field->Text(), QStringLiteral("你好a"));
    // Both Return and the keypad's Enter raise end before submit, and neither takes the focus
    // away, so the second key repeats the pair without a new select.
    EXPECT_EQ(log, QStringList({"select", "value 你好", "value 你好a", "end 你好a", "submit 你好a",
                                "end 你好a", "submit 你好a"}));
    log.clear();
    Ui::TextField::OnItem(Find<QQuickItem>("key"))->Select();
    // Losing focus to another field ends the edit without submitting it.
    EXPECT_EQ(log, QStringList({"end 你好a", "deselect"}));
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(TextFieldTest, TextSetByCodeCanSkipTheChangeEvent) {
    field->SetTextWithoutNotify(QStringLiteral("安静"));
    field->SetText(QStringLiteral("说话"));
    EXPECT_EQ(log, QStringList({"value 说话"}));
}

TEST_F(TextFieldTest, SelectionAndCaretFollowTheAdapter) {
    field->SetText(QStringLiteral("早上好呀"));
    // Anchor 3 and focus 1 make a backward selection; the caret sits at the focus end.
    field->SetSelection(3, 1);
    EXPECT_EQ(field->SelectionAnchor(), 3);
    EXPECT_EQ(field->SelectionFocus(), 1);
    EXPECT_EQ(field->CaretPosition(), 1);
    field->SelectAll();
    EXPECT_EQ(field->SelectionAnchor(), 0);
    EXPECT_EQ(field->SelectionFocus(), 4);
    const QList<Ui::CharInfo> chars = field->Characters();
    ASSERT_EQ(chars.size(), 4);
    EXPECT_NEAR(chars[1].originX, chars[0].originX + chars[0].advance, 0.01);
    // One unit right of the third character's origin is still nearest its left edge, hence 2. A
    // point far past the text gives 4, the place after the last character.
    EXPECT_EQ(field->PositionAt(QPointF(chars[2].originX + 1, chars[2].baseline)), 2);
    EXPECT_EQ(field->PositionAt(QPointF(5000, 0)), 4);
}

TEST_F(TextFieldTest, APasswordFieldShowsOnlyMasks) {
    auto* key = Ui::TextField::OnItem(Find<QQuickItem>("key"));
    key->SetText(QStringLiteral("sk-secret"));
    const QString shown = key->Input()->property("displayText").toString();
    EXPECT_EQ(shown, QString(9, QChar(0x2022)));
    EXPECT_EQ(key->Text(), QStringLiteral("sk-secret"));
}

TEST_F(TextFieldTest, TheCaretBlinksInAppTime) {
    field->Select();
    EXPECT_TRUE(field->CaretVisible());
    Ticks(36); // 0.6 s at one blink a second: the dark half
    EXPECT_FALSE(field->CaretVisible());
    // 36 + 30 ticks are 1.1 s, a tenth into the second blink, so the caret is lit again.
    Ticks(30);
    EXPECT_TRUE(field->CaretVisible());
    field->Deselect();
    EXPECT_FALSE(field->CaretVisible());
}

} // namespace
