/*
 * Pins down how sprites are tinted, partly filled, animated and scaled. The tint and fill tests
 * need no scene: they call the sprite code directly and inspect the resulting pixel or clip path.
 * The animation and scale tests load a scene through the shared fixture; one advances its clock by
 * ticks, the other grabs the window and reads pixels back. Both parameterized suites take their
 * cases from the tables below them.
 */
#include "ui/Sprite.h"
#include "UiFixture.h"
#include "support/RowName.h"
#include "ui/FrameAnimation.h"
#include <QPainterPath>

namespace {

TEST(Sprite, TintMultipliesEachChannelAndKeepsAlpha) {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgba(200, 100, 50, 255));
    // Red comes to 200 * 128 / 255 = 100 in integer division; a tint channel of 255 leaves green
    // as it was, and 0 clears blue.
    const QRgb out = Ui::Sprite::Tinted(image, QColor(128, 255, 0)).pixel(0, 0);
    EXPECT_EQ(qRed(out), 200 * 128 / 255);
    EXPECT_EQ(qGreen(out), 100);
    EXPECT_EQ(qBlue(out), 0);
    EXPECT_EQ(qAlpha(out), 255);
}

// Each row pairs a point inside the fill with one outside, so neither an empty clip nor a full one
// can pass.
struct Fill {
    const char* name;
    Ui::Sprite::FillMethod method;
    int origin;
    double amount;
    bool clockwise;
    QPointF shown, hidden; // points of a 100 × 100 sprite
};
VELMORA_ROW_PRINTS_ITS_NAME(Fill)

class SpriteFill : public ::testing::TestWithParam<Fill> {};

TEST_P(SpriteFill, TheFillShowsOnlyItsPart) {
    const Fill& row = GetParam();
    Ui::Sprite sprite;
    sprite.setSize({100, 100});
    sprite.SetMethod(row.method);
    sprite.SetOrigin(row.origin);
    sprite.SetAmount(row.amount);
    sprite.SetClockwise(row.clockwise);
    const QPainterPath clip = sprite.FillClip();
    EXPECT_TRUE(clip.contains(row.shown));
    EXPECT_FALSE(clip.contains(row.hidden));
}

using M = Ui::Sprite::FillMethod;
// On the 100-wide sprite, 0.3 from the right covers x from 70 to 100, so 80 shows and 60 does not.
// Radial origin 0 is the bottom and 2 the top; half a turn clockwise from the bottom sweeps the
// left side.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpriteFill,
    ::testing::Values(Fill{"HorizontalFromLeft", M::Horizontal, 0, 0.3, true, {20, 50}, {40, 50}},
                      Fill{"HorizontalFromRight", M::Horizontal, 1, 0.3, true, {80, 50}, {60, 50}},
                      Fill{"VerticalFromBottom", M::Vertical, 0, 0.25, true, {50, 90}, {50, 70}},
                      Fill{"VerticalFromTop", M::Vertical, 1, 0.25, true, {50, 10}, {50, 30}},
                      // From the top, clockwise, a quarter covers the top-right corner.
                      Fill{"RadialTopClockwise", M::Radial360, 2, 0.25, true, {90, 10}, {10, 10}},
                      Fill{"RadialTopAnticlockwise", M::Radial360, 2, 0.25, false, {10, 10}, {90, 10}},
                      Fill{"RadialBottomHalf", M::Radial360, 0, 0.5, true, {10, 50}, {90, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

using UiTest::Fixture;

TEST_F(Fixture, FrameAnimationStepsThroughFramesAtItsRate) {
    Load(R"(
SpriteImage {
    objectName: "s"; width: 10; height: 10
    FrameAnimation { objectName: "anim"; fps: 10; frames: ["qrc:/a.svg", "qrc:/b.svg", "qrc:/c.svg"] }
})");
    auto* sprite = Find<Ui::Sprite>("s");
    EXPECT_EQ(sprite->Source(), QUrl(QStringLiteral("qrc:/a.svg")));
    Ticks(6); // 0.1 s
    EXPECT_EQ(sprite->Source(), QUrl(QStringLiteral("qrc:/b.svg")));
    // Eighteen ticks make 0.3 s, three frames at 10 fps, which wraps from index 2 back to 0.
    Ticks(12);
    EXPECT_EQ(sprite->Source(), QUrl(QStringLiteral("qrc:/a.svg"))) << "loops";
    auto* anim = Find<Ui::FrameAnimation>("anim");
    // Without looping, a value far past the end stays on the last of the three frames.
    anim->loop = false;
    EXPECT_EQ(anim->FrameAt(99), 2);
}

} // namespace

namespace {

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SpriteScale : public UiTest::Fixture, public ::testing::WithParamInterface<double> {};

TEST_P(SpriteScale, APictureFillsItsBoxAtAnyWindowScale) {
    const double scale = GetParam();
    QQuickItem* root = Load(R"(
Item {
    transformOrigin: Item.TopLeft
    SpriteImage { objectName: "leaf"; x: 100; y: 100; width: 200; height: 200; preserveAspect: false }
})");
    Find<Ui::Sprite>("leaf")->SetSource(QUrl::fromLocalFile(QStringLiteral(UI_TEST_DIR "/leaf.svg")));
    root->setScale(scale);
    const QImage shot = window->grabWindow();
    // The leaf's tip stands near the top-right corner of its box, its outline dark brown.
    const auto at = [&](double x, double y) {
        // Scaling from the top-left corner lets a scene point map to the shot by plain
        // multiplication.
        return QColor(shot.pixel(QPointF(x * scale, y * scale).toPoint()));
    };
    EXPECT_LT(at(100 + 200 * 54.0 / 64, 100 + 200 * 10.5 / 64).lightness(), 120) << "outline at the tip";
    EXPECT_EQ(at(100 + 200 * 33.0 / 64, 100 + 200 * 24.0 / 64), QColor(Qt::white)) << "white inside";
    EXPECT_EQ(at(100 + 200 * 8.0 / 64, 100 + 200 * 8.0 / 64), QColor(Qt::black)) << "nothing outside";
}

// Test names may not contain a decimal point, so the scale is multiplied by ten: 0.5 becomes
// Times5.
INSTANTIATE_TEST_SUITE_P(Scales, SpriteScale, ::testing::Values(0.5, 1.0, 2.0),
                         [](const auto& info) { return "Times" + std::to_string(int(info.param * 10)); });

} // namespace
