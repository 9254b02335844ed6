#include "ui/LinePictures.h"
#include "chat/ChatSceneFixture.h"
#include "ui/GrowingText.h"
#include "ui/Label.h"
#include "ui/SceneLabels.h"
#include <QRandomGenerator>
#include <private/qquickitem_p.h>
#include <private/qsgadaptationlayer_p.h>

namespace {

// Bubble cards whose words are copied from pictures of their lines, and in their places the
// same cards with the words' glyphs drawn directly (no paper). The two pictures of the window
// must be alike pixel for pixel, wherever the stage puts them between pixels.
constexpr const char* SCENE = R"(
import Velmora.Scenes
Item {
    id: stage
    width: 1080; height: 1920
    transformOrigin: Item.TopLeft
    property bool direct: false
    Repeater {
        model: [300, 520, 1000]
        Item {
            required property int modelData
            required property int index
            y: 40 + index * 620 + index * 0.37
            ChatBubbleCard {
                objectName: "card" + parent.index
                visible: !stage.direct
                user: parent.index === 1
                x: parent.index * 13.3
                width: 1040; height: 560
            }
            ChatBubbleCard {
                objectName: "direct" + parent.index
                visible: stage.direct
                user: parent.index === 1
                x: parent.index * 13.3
                width: 1040; height: 560
            }
        }
    }
})";

const QString WORDS[] = {
    QStringLiteral("你好呀😀！今天我们聊聊 Qt 6.4、C++20 和表情 "
                   "👍🏽……从前有一座山，山里有一座庙。"
                   "庙里有个老和尚在讲故事：「从前有一座山」《山海经》？Yes, really; (quite) sure!"),
    QStringLiteral("Hello, world — a line of Latin words, with fi ligatures, kerning AV Ta, "
                   "and 中文混排、标点符号，以及 emoji 🎉🍵 在一起。再来一句：今天天气很好。"),
    QStringLiteral("短句。"),
};

class LinePictures : public TestSupport::ChatScene {
protected:
    void SetUp() override {
        stage = LoadInline(SCENE);
        ASSERT_TRUE(stage);
        for (int i = 0; i < 3; ++i) {
            for (const char* side : {"card", "direct"}) {
                QQuickItem* item = ItemNamed(stage, QLatin1String(side) + QString::number(i));
                ASSERT_TRUE(item) << side << i;
                Ui::Label* label = Ui::FirstLabelBelow(item);
                ASSERT_TRUE(label);
                if (*side == 'd')
                    label->SetPaper(QColor());
                (*side == 'c' ? cards : direct).append(label);
            }
        }
        Show(0);
    }
    void Show(int words, int width = 0) {
        for (int i = 0; i < 3; ++i)
            for (Ui::Label* label : {cards[i], direct[i]}) {
                label->setWidth(width ? width : QList<int>{300, 520, 976}[i]);
                label->SetText(WORDS[(i + words) % 3]);
            }
    }
    // The window with the pictures, after two frames a little lower (a last line's picture
    // is made on its second showing, and every picture once the scale has held for a frame),
    // and the window drawn directly.
    std::pair<QImage, QImage> Grabs() {
        const double y = stage->y();
        stage->setProperty("direct", false);
        for (const double lower : {2.0, 1.0}) {
            stage->setY(y + lower);
            engine->Ticks(1);
            window->grabWindow();
        }
        stage->setY(y);
        engine->Ticks(1);
        const QImage pictured = window->grabWindow();
        stage->setProperty("direct", true);
        engine->Ticks(1);
        return {pictured, window->grabWindow()};
    }
    int Differing(const QImage& a, const QImage& b) const {
        int differ = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            if (memcmp(pa, pb, size_t(a.width()) * 4) != 0)
                for (int x = 0; x < a.width(); ++x)
                    differ += pa[x] != pb[x];
        }
        return differ;
    }
    int Pictured() const {
        int made = 0;
        for (Ui::Label* label : cards) {
            made += label->LinePictures() && label->LinePictures()->Bytes() > 0;
        }
        return made;
    }
    void ExpectAlike(const char* what) {
        const auto [pictured, plain] = Grabs();
        ASSERT_EQ(pictured.size(), plain.size());
        EXPECT_EQ(Differing(pictured, plain), 0) << what;
        EXPECT_EQ(Pictured(), 3) << what << ": the lines were not drawn from pictures";
    }

    QQuickItem* stage = nullptr;
    QList<Ui::Label*> cards, direct;
};

TEST_F(LinePictures, CopiedLinesLookExactlyLikeTheirGlyphsAtEveryScaleAndOffset) {
    for (const double scale : {1.0, 0.5, 2.0 / 3.0, 0.37}) {
        stage->setScale(scale);
        for (const double shift : {0.0, 0.3, 0.5, 0.85, 0.499, 0.501, 1.0 / 128, 1 - 1.0 / 128}) {
            stage->setY(shift);
            ExpectAlike(qPrintable(QStringLiteral("scale %1, shift %2").arg(scale).arg(shift)));
        }
    }
    // Where a glide leaves the chat between frames.
    QRandomGenerator random(18);
    stage->setScale(0.5);
    for (int i = 0; i < 120; ++i) {
        const double shift = random.bounded(40.0);
        stage->setY(shift);
        ExpectAlike(qPrintable(QStringLiteral("scale 0.5, shift %1").arg(shift, 0, 'g', 17)));
    }
}

TEST_F(LinePictures, ANewTextInkOrWidthIsDrawnAfreshAndOldPicturesGo) {
    stage->setScale(0.5);
    stage->setY(0.3);
    ExpectAlike("first words");
    // Lines above a text's last are copied from their pictures from their first showing on; a
    // last line (the only one of the short words) waits for its second.
    Show(1);
    stage->setProperty("direct", false);
    engine->Ticks(1);
    window->grabWindow();
    EXPECT_EQ(Pictured(), 2) << "lines above the last were not pictured on their first showing";
    ExpectAlike("other words");
    Show(1, 410);
    ExpectAlike("another width");
    for (Ui::Label* label : cards + direct)
        label->setColor(QColor("#a04030"));
    ExpectAlike("another ink");
    // The same characters in another size are drawn in their new glyphs.
    for (Ui::Label* label : cards + direct) {
        QFont font = label->font();
        font.setPixelSize(font.pixelSize() + 3);
        label->setFont(font);
    }
    ExpectAlike("another size");
    for (Ui::Label* label : cards)
        EXPECT_LE(label->LinePictures()->Count(), label->lineCount()) << "pictures of lines no longer shown";
    // A fade draws the glyphs as they are, with the opacity.
    stage->setOpacity(0.6);
    ExpectAlike("faded");
}

TEST_F(LinePictures, ALineOverAnythingButPaperIsDrawnAsItsGlyphs) {
    // A speck of another colour between each card and its words, under the first line three
    // quarters along: copying that line's picture would hide it, so the line is drawn directly.
    for (Ui::Label* label : cards + direct) {
        const QList<QQuickItem*> parts = label->parentItem()->childItems();
        QQuickItem* card = parts[parts.indexOf(label) - 1]; // the card, drawn just before the words
        const QList<Ui::CharInfo> chars = label->Characters();
        ASSERT_FALSE(chars.isEmpty());
        qsizetype end = 0;
        while (end + 1 < chars.size() && chars[end + 1].baseline == chars[0].baseline)
            ++end;
        const double along = chars[0].originX + 0.75 * (chars[end].originX - chars[0].originX);
        const QPointF at = label->mapToItem(card, QPointF(along, chars[0].baseline - 12));
        QQuickItem* speck = LoadInline(R"(Rectangle { color: "#c03030"; width: 4; height: 4 })");
        ASSERT_TRUE(speck);
        speck->setParentItem(card);
        speck->setPosition(at);
    }
    for (const double scale : {1.0, 0.5}) {
        stage->setScale(scale);
        ExpectAlike(qPrintable(QStringLiteral("scale %1").arg(scale)));
    }
}

// A reply typed into a card on paper, and the same reply into the same card drawn by the
// text item itself, one below the other a whole number of device pixels apart: at every
// piece both halves of the window must be alike, and each label's node must cut every font
// to the very box the text item's glyph node for that font has.
constexpr const char* GROWING_SCENE = R"(
import Velmora.Scenes
Item {
    id: stage
    width: 1080; height: 1920
    transformOrigin: Item.TopLeft
    property real cardWidth: 1040
    ChatBubbleCard { objectName: "paper"; y: 20; width: stage.cardWidth; height: 900 }
    ChatBubbleCard { objectName: "direct"; y: 980; width: stage.cardWidth; height: 900 }
})";

const QString TYPED = QStringLiteral(
    "今天的云走得很慢，像是在等谁一起下班。你把杯子里的茶喝完了吗？我在旁边帮你记着时间，别太累了😊。"
    "Office hours: fine, \"efficient\" AVATAR Tally—kerned & ligated (fi fl ffi)… 好吗？"
    "👍🏽👋🏿 "
    "表情和「引号」《书名》……——再来一段长长的话，让它多折几行，好看看每一行是不是都一样。"
    "Numbers 1,234.56 / 7:30 PM; emoji 🎉🍵 in between 中文。窗外的风把树叶吹得沙沙响，楼下的咖啡店"
    "又换了新的招牌，你说过想去尝尝那里的桂花拿铁。下班的时候要是还早，我们就一起去看看吧，顺便"
    "买一点明天早上的面包。记得把伞带上，天气预报说晚上可能会下一场小雨，路上慢慢走，不着急。"
    "最后一句：明天见！");

class GrowingLines : public TestSupport::ChatScene {
protected:
    void SetUp() override {
        stage = LoadInline(GROWING_SCENE);
        ASSERT_TRUE(stage);
        paper = Ui::FirstLabelBelow(ItemNamed(stage, QStringLiteral("paper")));
        direct = Ui::FirstLabelBelow(ItemNamed(stage, QStringLiteral("direct")));
        ASSERT_TRUE(paper && direct);
        ASSERT_TRUE(paper->Paper().isValid());
        direct->SetPaper(QColor());
    }
    // The labels a typed text is shown in, in order: the label and its stretches.
    static QList<Ui::Label*> Stretches(Ui::Label* label) {
        QList<Ui::Label*> out{label};
        for (QQuickItem* child : label->childItems())
            if (auto* piece = qobject_cast<Ui::Label*>(child))
                out.append(piece);
        return out;
    }
    static QSGNode* PaintNode(QQuickItem* item) { return QQuickItemPrivate::get(item)->paintNode; }

    QQuickItem* stage = nullptr;
    Ui::Label* paper = nullptr;
    Ui::Label* direct = nullptr;
};

// The boxes of the text item's glyph nodes, and of the fonts in the node made from the layout.
QList<QRectF> GlyphNodeBoxes(QSGNode* node) {
    QList<QRectF> boxes;
    for (QSGNode* child = node ? node->firstChild() : nullptr; child; child = child->nextSibling())
        if (const auto* glyphs = dynamic_cast<const QSGGlyphNode*>(child))
            boxes.append(glyphs->boundingRect());
    return boxes;
}

const Ui::LinePicturesNode* LinesNode(QSGNode* node) {
    for (QSGNode* child = node ? node->firstChild() : nullptr; child; child = child->nextSibling())
        if (const auto* lines = dynamic_cast<const Ui::LinePicturesNode*>(child))
            return lines;
    return nullptr;
}

// Whether every box of `ours` is one of `theirs`, one to one, to a millionth of a unit.
bool SameBoxes(QList<QRectF> ours, QList<QRectF> theirs) {
    const auto near = [](const QRectF& a, const QRectF& b) {
        return std::abs(a.left() - b.left()) < 1e-6 && std::abs(a.top() - b.top()) < 1e-6 &&
               std::abs(a.right() - b.right()) < 1e-6 && std::abs(a.bottom() - b.bottom()) < 1e-6;
    };
    if (ours.size() != theirs.size())
        return false;
    for (const QRectF& box : ours) {
        const auto match =
            std::find_if(theirs.begin(), theirs.end(), [&](const QRectF& r) { return near(box, r); });
        if (match == theirs.end())
            return false;
        theirs.erase(match);
    }
    return true;
}

TEST_F(GrowingLines, EveryPieceOfAReplyIsDrawnAsTheTextItemDrawsIt) {
    struct Row {
        double width, scale, shift;
        qsizetype typed; // characters of the reply, as many as the card holds
    };
    // The chat's narrow and wide bubbles and the full-screen width, at the window's own
    // scale and the smaller windows'.
    const Row rows[] = {{300, 1, 0, 150},
                        {520, 0.5, 0.3, 240},
                        {976, 2.0 / 3.0, 0.85, TYPED.size()},
                        {976, 1, 0.37, TYPED.size()},
                        {520, 0.375, 0.2, 240}};
    for (const Row& row : rows) {
        const QString what = QStringLiteral("width %1, scale %2").arg(row.width).arg(row.scale);
        stage->setScale(row.scale);
        stage->setY(row.shift);
        for (Ui::Label* label : {paper, direct}) {
            label->setWidth(row.width);
            label->SetText(QString());
        }
        engine->Ticks(1);
        Ui::GrowingText growingPaper(paper, QString(), 0), growingDirect(direct, QString(), 0);
        // The pieces of a typed reply: twelve characters, never half of one.
        int pictured = 0;
        const QString reply = TYPED.left(row.typed);
        for (qsizetype end = 0; end < reply.size();) {
            end = std::min(reply.size(), end + 12);
            if (end < reply.size() && reply[end].isLowSurrogate())
                ++end;
            const QString shown = reply.left(end);
            ASSERT_TRUE(growingPaper.Grow(shown) && growingDirect.Grow(shown));
            engine->Ticks(1);
            const QImage frame = window->grabWindow();
            const int apart = qRound(960 * row.scale); // the direct card's place, in device pixels
            ASSERT_LT(qAbs(960 * row.scale - apart), 1e-9) << qPrintable(what);
            const QImage top = frame.copy(0, 0, frame.width(), apart);
            const QImage bottom = frame.copy(0, apart, frame.width(), apart);
            ASSERT_TRUE(top == bottom) << qPrintable(what) << ", at character " << end;

            const QList<Ui::Label*> ours = Stretches(paper), theirs = Stretches(direct);
            ASSERT_EQ(ours.size(), theirs.size()) << qPrintable(what);
            for (qsizetype i = 0; i < ours.size(); ++i) {
                const Ui::LinePicturesNode* lines = LinesNode(PaintNode(ours[i]));
                ASSERT_TRUE(lines) << qPrintable(what) << ", stretch " << i << " has no node of lines";
                ASSERT_TRUE(GlyphNodeBoxes(PaintNode(ours[i])).isEmpty()) << "glyph nodes were made too";
                ASSERT_TRUE(SameBoxes(lines->Boxes(), GlyphNodeBoxes(PaintNode(theirs[i]))))
                    << qPrintable(what) << ", at character " << end << ", stretch " << i;
            }
            pictured += paper->LinePictures() && paper->LinePictures()->Bytes() > 0;
        }
        EXPECT_GT(pictured, 0) << qPrintable(what) << ": no line was drawn from its picture";
        EXPECT_GT(growingPaper.Stretches(), 0) << qPrintable(what) << ": no line was left still";
        EXPECT_LT(paper->height(), 860) << qPrintable(what) << ": the reply overflows its card";
    }
}

} // namespace
