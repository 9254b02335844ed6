#include "ui/LinePictures.h"
#include "chat/ChatSceneFixture.h"
#include "ui/Label.h"
#include "ui/SceneLabels.h"
#include <QRandomGenerator>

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
    // The window with the pictures, after two frames a little lower (a line's picture is
    // made on its second showing, once the scale has held for a frame), and the window
    // drawn directly.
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
    Show(1);
    ExpectAlike("other words");
    Show(1, 410);
    ExpectAlike("another width");
    for (Ui::Label* label : cards + direct)
        label->setColor(QColor("#a04030"));
    ExpectAlike("another ink");
    for (Ui::Label* label : cards)
        EXPECT_LE(label->LinePictures()->Count(), label->lineCount()) << "pictures of lines no longer shown";
    // A fade draws the glyphs as they are, with the opacity.
    stage->setOpacity(0.6);
    ExpectAlike("faded");
}

} // namespace
