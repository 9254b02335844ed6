/*
 * Exercises the multi-line field through its adapter and the window's own events: typing, focus,
 * wrapping, scrolling, selection and the pointer's cursor. Set-up loads the area beside a one-line
 * field, which serves as the place for focus to go and as the reference for looks. The area's
 * signals are written as prefixed strings into a shared log, so a test can check both which were
 * sent and with what text. Typing needs the area selected first.
 */
#include "ui/TextArea.h"
#include "UiFixture.h"
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QStyleHints>
#include <QTest>
#include <private/qquickitem_p.h>

namespace {

/// A multi-line field beside a one-line one, in the app's looks.
class TextAreaTest : public UiTest::Fixture {
protected:
    void SetUp() override {
        Load(R"(
Item {
    width: 1080; height: 1920
    VTextArea { objectName: "persona"; y: 100; width: 720; height: 240; placeholder: "描述一下 TA 的性格" }
    VTextField { objectName: "name"; y: 500 }
})");
        area = qobject_cast<Ui::TextArea*>(Ui::TextField::OnItem(Find<QQuickItem>("persona")));
        ASSERT_TRUE(area);
        // The guard goes before the log, so that the focus leaving at tear-down writes nowhere.
        QObject::connect(area, &Ui::TextField::valueChanged, &guard,
                         [this](const QString& t) { log << "value " + t; });
        QObject::connect(area, &Ui::TextField::submitted, &guard,
                         [this](const QString& t) { log << "submit " + t; });
        QObject::connect(area, &Ui::TextField::endEdit, &guard,
                         [this](const QString& t) { log << "end " + t; });
    }
    // Delivers text as an input method would, through the window, which passes it to the item
    // holding focus. Without a prior Select the text would not reach the area.
    void Commit(const QString& text) {
        QInputMethodEvent event(QString(), {});
        event.setCommitString(text);
        QGuiApplication::sendEvent(window.get(), &event);
    }
    double ScrolledBy() const { return area->flickable->property("contentY").toDouble(); }
    Ui::TextArea* area = nullptr;
    QStringList log;
    // Must stay declared after the log: members are destroyed in reverse order, so the connections
    // are cut while the log still exists.
    QObject guard;
};

TEST_F(TextAreaTest, ReturnIsALineBreakAndOnlyLeavingEndsTheEdit) {
    area->Select();
    Commit(QStringLiteral("第一段"));
    QTest::keyClick(window.get(), Qt::Key_Return);
    // The keypad's Enter has a key code of its own and must also break the line, hence two breaks
    // in the expected text.
    QTest::keyClick(window.get(), Qt::Key_Enter, Qt::KeypadModifier);
    Commit(QStringLiteral("第二段"));
    EXPECT_EQ(area->Text(), QStringLiteral("第一段\n\n第二段"));
    EXPECT_FALSE(log.join('|').contains(QLatin1String("submit")));
    EXPECT_TRUE(area->IsMultiLine());
    // Drops the value entries made by typing, so that the comparison below sees only what leaving
    // the field sends: exactly one end, with the full text.
    log.clear();
    Ui::TextField::OnItem(Find<QQuickItem>("name"))->Select();
    EXPECT_EQ(log, QStringList({QStringLiteral("end 第一段\n\n第二段")}));
    EXPECT_FALSE(area->IsFocused());
}

TEST_F(TextAreaTest, TheInputFindsItsAdapterAndKeepsThePlainTextAsTyped) {
    EXPECT_EQ(Ui::TextField::OnItem(area->Input()), area) << "from inside the scroller";
    // Text that looks like markup must come back with its tags, neither interpreted nor stripped.
    area->SetText(QStringLiteral("<b>不是粗体</b>"));
    EXPECT_EQ(area->Text(), QStringLiteral("<b>不是粗体</b>"));
    EXPECT_EQ(area->Input()->property("textFormat").toInt(), 0) << "TextEdit.PlainText";
    const auto* field = Ui::TextField::OnItem(Find<QQuickItem>("name"));
    EXPECT_EQ(area->Input()->property("selectionColor"), field->Input()->property("selectionColor"));
    EXPECT_EQ(area->Input()->property("font"), field->Input()->property("font"));
}

TEST_F(TextAreaTest, ALongTextWrapsAndTheViewFollowsTheCaret) {
    area->Select();
    QString paragraphs;
    for (int i = 0; i < 3; ++i)
        paragraphs +=
            QStringLiteral("一段很长很长的人设，写下 TA 的性格、习惯和说话的样子，") + (i < 2 ? "\n\n" : "");
    Commit(paragraphs);
    // The caret is followed only once pending events and a tick have run, so both come before the
    // scroll offset is read.
    QCoreApplication::processEvents();
    Ticks(1);
    EXPECT_GT(area->PreferredHeight(area->Input()->width()), 240);
    EXPECT_GT(ScrolledBy(), 0) << "the caret at the end is in view";
    const QList<Ui::CharInfo> chars = area->Characters();
    // Line breaks count as characters too, which keeps indices in this list equal to positions in
    // the text.
    ASSERT_EQ(chars.size(), paragraphs.size());
    EXPECT_GT(chars.last().baseline, chars.first().baseline) << "on a later line";
    area->SetCaretPosition(0);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(ScrolledBy(), 0);
    area->SetSelection(2, 5);
    EXPECT_EQ(area->SelectionAnchor(), 2);
    EXPECT_EQ(area->CaretPosition(), 5);
    // A point just right of a character's left edge and a little above its baseline falls in that
    // character's leading half, so it gives the position before it.
    EXPECT_EQ(area->PositionAt(QPointF(chars[3].originX + 1, chars[3].baseline - 5)), 3);
}

TEST_F(TextAreaTest, FieldsTakeNoHoverAndThePointerStillShowsTheCaretCursorOverThem) {
    // Controls take hover by default where the platform uses hover effects (a desktop's does,
    // the offscreen one does not): fields made under that default.
    QStyleHints* hints = QGuiApplication::styleHints();
    const bool hoverEffects = hints->useHoverEffects();
    // The hint belongs to the whole application, so the old value is kept and put back once the
    // fields have been created under the changed one.
    hints->setUseHoverEffects(true);
    Load(R"(
Item {
    y: 1300; width: 1080; height: 600
    VTextArea { width: 720; height: 240 }
    VTextField { y: 400 }
})");
    hints->setUseHoverEffects(hoverEffects);
    // With no item taking hover, a frame in which something moves under a resting pointer
    // walks no items for it.
    EXPECT_FALSE(QQuickItemPrivate::get(window->contentItem())->subtreeHoverEnabled);
    // Points are in window coordinates and cover both loaded scenes, which stand in the window
    // together. The second starts at y 1300, so its one-line field begins at 1300 + 400 = 1700 and
    // 1756 falls inside it. The points beside and between fields check that the arrow returns.
    const struct {
        QPoint at;
        Qt::CursorShape shape;
    } moves[] = {{{360, 220}, Qt::IBeamCursor},  {{900, 1200}, Qt::ArrowCursor},
                 {{360, 556}, Qt::IBeamCursor},  {{360, 700}, Qt::ArrowCursor},
                 {{360, 1420}, Qt::IBeamCursor}, {{360, 1756}, Qt::IBeamCursor},
                 {{900, 1756}, Qt::ArrowCursor}};
    for (const auto& move : moves) {
        QTest::mouseMove(window.get(), move.at);
        EXPECT_EQ(window->cursor().shape(), move.shape) << move.at.x() << "," << move.at.y();
    }
}

} // namespace
