/*
 * Checks how tag markup becomes Qt rich text, and how labels measure and report what they lay out.
 * The first tests call the Ui::RichText functions on plain strings, one of them reading the result
 * back through a QTextDocument. The fixture tests load a label from QML, change its text or
 * markup, and compare heights, characters and lines, mostly against each other rather than against
 * fixed pixel values, so that they depend little on the font. The last one lists the labels below
 * an item.
 */
#include "ui/Label.h"
#include "UiFixture.h"
#include "support/RowName.h"
#include "ui/RichText.h"
#include "ui/SceneLabels.h"
#include "ui/Theme.h"
#include <QTextBlock>
#include <QTextDocument>

namespace {

// One row of the table below. The name becomes the suffix of the test's name, so it must be unique
// among the rows and hold only letters, digits and underscores.
struct Tagged {
    const char* name;
    const char* input;
    const char* styled; // the rich text inside the outer white-space span
};
VELMORA_ROW_PRINTS_ITS_NAME(Tagged)

class RichTextRows : public ::testing::TestWithParam<Tagged> {};

TEST_P(RichTextRows, TagsBecomeRichTextAndEverythingElseIsEscaped) {
    const QString styled = Ui::RichText::ToStyled(QString::fromUtf8(GetParam().input));
    const QString open = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    ASSERT_TRUE(styled.startsWith(open) && styled.endsWith(QStringLiteral("</span>")))
        << styled.toStdString();
    // The 7 is the length of "</span>". For the row "你好" the styled text is the opening span, the
    // two characters and the closing tag, and what is left here is "你好".
    EXPECT_EQ(styled.mid(open.size(), styled.size() - open.size() - 7).toStdString(), GetParam().styled);
}

// Tags that are not understood come out as escaped text and are not dropped, and a bad opening tag
// takes its closing tag with it, as in BadColourIsText. Alpha is the last pair of the colour: 0x80
// is 128, and 128 / 255 gives the 0.502 in the expected style. An entity in the input is not
// decoded: the "&" of "&lt;" is escaped again, so the reader sees "&lt;" literally.
INSTANTIATE_TEST_SUITE_P(
    Rows, RichTextRows,
    ::testing::Values(
        Tagged{"PlainText", "你好", "你好"}, Tagged{"Ampersand", "a & b", "a &amp; b"},
        Tagged{"ImageTagIsText", "<img src=\"x.png\">", "&lt;img src=&quot;x.png&quot;&gt;"},
        Tagged{"Colour", "<color=#FF8000>hi</color>", "<span style=\"color:#ff8000\">hi</span>"},
        Tagged{"ColourWithAlphaLast", "<color=#FF000080>hi</color>",
               "<span style=\"color:rgba(255,0,0,0.502)\">hi</span>"},
        Tagged{"Size", "<size=40>大</size>", "<span style=\"font-size:40px\">大</span>"},
        Tagged{"Bold", "<b>x</b>", "<span style=\"font-weight:bold\">x</span>"},
        Tagged{"UnclosedTagClosesAtTheEnd", "<b>x", "<span style=\"font-weight:bold\">x</span>"},
        Tagged{"StrayClosingTagIsText", "x</b>", "x&lt;/b&gt;"},
        Tagged{"BadColourIsText", "<color=#GG0000>x</color>", "&lt;color=#GG0000&gt;x&lt;/color&gt;"},
        Tagged{"LoneAngleBracket", "1 < 2 <b>y</b>", "1 &lt; 2 <span style=\"font-weight:bold\">y</span>"},
        Tagged{"EscapedInsideTags", "<color=red><b>&lt;</b></color>",
               "<span style=\"color:#ff0000\"><span style=\"font-weight:bold\">&amp;lt;</span></span>"},
        Tagged{"LineBreak", "a\nb", "a<br/>b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, AlphaPairIsReadAsAlphaByQtsRichText) {
    QTextDocument doc;
    // QColor reads eight hex digits with alpha first, so "#FF000040" passed on unchanged would
    // mean an opaque dark blue. The test reads the colour back from the document to show that red
    // stays red.
    doc.setHtml(Ui::RichText::ToStyled(QStringLiteral("<color=#FF000040>x</color>")));
    // The first begin() is the document's first block, the second the first fragment in it, which
    // holds the "x".
    const QColor c = doc.begin().begin().fragment().charFormat().foreground().color();
    EXPECT_EQ(c.red(), 255);
    EXPECT_EQ(c.green(), 0);
    // 0x40 is 64 of 255, about 0.251. Alpha travels through the style as a decimal fraction, so it
    // may come back one off.
    EXPECT_NEAR(c.alpha(), 0x40, 1);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("x"));
}

TEST(RichText, StripTagsKeepsWhatAReaderSees) {
    // The unknown tag "<img>" stays because ToStyled shows such a tag as text too, while the
    // colour tag goes even though it is never closed.
    EXPECT_EQ(Ui::RichText::StripTags(QStringLiteral("<b>a</b> <img> <color=#fff>c")),
              QStringLiteral("a <img> c"));
}

using UiTest::Fixture;

TEST_F(Fixture, ALabelIsPlainUntilGivenMarkupAndPlainAgainWhenGivenText) {
    Load(R"(Label { objectName: "l"; width: 600; wrapMode: Text.Wrap; text: "<b>not bold</b>" })");
    auto* label = Find<Ui::Label>("l");
    EXPECT_FALSE(label->IsRich());
    EXPECT_EQ(label->textFormat(), QQuickText::PlainText);
    // The scene sets no font, so the size has to come from the theme.
    EXPECT_EQ(label->font().pixelSize(), Ui::Theme::Get()->BodyFont().pixelSize());
    label->SetMarkup(QStringLiteral("<b>bold</b> <img src=x>"));
    EXPECT_TRUE(label->IsRich());
    EXPECT_EQ(label->Source(), QStringLiteral("<b>bold</b> <img src=x>"));
    // text() holds the converted rich text and Source() the markup as given. An image tag that
    // reached text() unescaped would be read by Qt as a real image.
    EXPECT_FALSE(label->text().contains(QStringLiteral("<img")));
    // The label has to notice a text that did not come through SetMarkup and leave rich mode, or
    // this string would be interpreted as tags.
    label->setText(QStringLiteral("<img src=y>")); // as a QML binding would
    EXPECT_FALSE(label->IsRich());
    EXPECT_EQ(label->textFormat(), QQuickText::PlainText);
}

TEST_F(Fixture, LabelLayoutQueriesFollowWidthAndLines) {
    Load(R"(Label { objectName: "l"; width: 400; wrapMode: Text.Wrap })");
    auto* label = Find<Ui::Label>("l");
    label->SetText(QStringLiteral("一二三"));
    // Three characters of 36 units take 108, well inside 400, so this is the height of one line
    // and the yardstick for the checks below.
    const double one = label->PreferredHeight(400);
    EXPECT_GT(one, 30);
    label->SetText(QStringLiteral("一二三四五六七八九十一二三四五六七八九十"));
    // Eleven characters fit in 400 (11 * 36 = 396), so twenty take two lines.
    EXPECT_NEAR(label->PreferredHeight(400), 2 * one, one * 0.2) << "twenty at 36 units wrap once at 400";
    // A width of 0 means no limit, not a column without room.
    EXPECT_NEAR(label->PreferredHeight(0), one, 0.5) << "unwrapped";

    label->SetText(QStringLiteral("ab\ncd"));
    const QList<Ui::CharInfo> chars = label->Characters();
    // The indexes are a 0, b 1, line break 2, c 3, d 4, so chars[3] below is the first character
    // of the second line.
    ASSERT_EQ(chars.size(), 5); // the line break counts
    EXPECT_LT(chars[0].originX, chars[1].originX);
    EXPECT_NEAR(chars[1].originX, chars[0].originX + chars[0].advance, 0.01);
    EXPECT_GT(chars[3].baseline, chars[0].baseline) << "second line lies lower";
    EXPECT_NEAR(chars[3].originX, 0, 0.01);
    // Ascender and descender are signed upwards from the baseline, whereas the baseline itself
    // grows down the label.
    EXPECT_GT(chars[0].ascender, 0);
    EXPECT_LT(chars[0].descender, 0);

    label->SetMarkup(QStringLiteral("<size=72>a</size>b"));
    const QList<Ui::CharInfo> rich = label->Characters();
    ASSERT_EQ(rich.size(), 2) << "tags are no characters";
    EXPECT_GT(rich[0].advance, rich[1].advance);
}

TEST_F(Fixture, ALabelTellsTheLinesItLaidOutAsTheDocumentMeasuresThem) {
    Load(R"(Label { objectName: "l"; width: 780; wrapMode: Text.Wrap })");
    auto* label = Find<Ui::Label>("l");
    const QString texts[] = {
        QStringLiteral("从前有一座山(^_^)，\u00a0山上有座庙～庙里住着一个老和尚🌙，他每天都给小和尚讲故事："),
        QStringLiteral("A long English sentence, with words that wrap at their spaces, 混合 mixed 文字 "
                       "😀👍🏽 "),
    };
    // The second width is fractional and less than half the first, so the same texts break at
    // other places and rounding differences would show.
    for (const double width : {780.0, 333.5})
        for (const QString& text : texts) {
            label->setWidth(width);
            label->SetText(text.repeated(5));
            // Layout measures the text separately at the given width, while LaidOutLines tells
            // what the item itself laid out. The two must agree exactly, not just nearly.
            const QList<Ui::LineInfo> want = label->Layout(width).Lines(), got = label->LaidOutLines();
            // Stops the test on a mismatch, since the loop below indexes both lists by the size of
            // one.
            ASSERT_EQ(got.size(), want.size()) << width << " " << text.toStdString();
            for (qsizetype i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].start, want[i].start) << width << " line " << i;
                EXPECT_EQ(got[i].y, want[i].y) << width << " line " << i;
                EXPECT_EQ(got[i].height, want[i].height) << width << " line " << i;
            }
        }
    label->SetMarkup(QStringLiteral("<b>粗</b>"));
    EXPECT_TRUE(label->LaidOutLines().isEmpty()) << "rich text is not read from the plain layout";
    // A label that does not wrap reports no lines either, even for plain text, so an empty list
    // does not mean an empty label.
    label->setWrapMode(QQuickText::NoWrap);
    label->SetText(QStringLiteral("一行"));
    EXPECT_TRUE(label->LaidOutLines().isEmpty());
}

TEST_F(Fixture, SceneLabelsAreListedInTreeOrderAndSwitchedOffOnesOnlyWhenAsked) {
    // "c" sits under a plain Item, so the walk has to pass through items that are not
    // SceneObjects, and "b" is below an inactive one.
    QQuickItem* root = Load(R"(SceneObject {
        Label { objectName: "a"; text: "一" }
        SceneObject { objectName: "off"; active: false; Label { objectName: "b"; markup: "<b>二</b>" } }
        Item { Label { objectName: "c"; text: "三" } }
    })");
    auto names = [](const QList<Ui::Label*>& labels) {
        QStringList out;
        for (auto* l : labels)
            out << l->objectName();
        return out;
    };
    EXPECT_EQ(names(Ui::LabelsBelow(root)), QStringList({"a", "c"}));
    EXPECT_EQ(names(Ui::LabelsBelow(root, true)), QStringList({"a", "b", "c"}));
}

} // namespace
