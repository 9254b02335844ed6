#include "ui/TrimmedImage.h"
#include "UiFixture.h"
#include "support/PictureDifference.h"
#include "support/RowName.h"
#include "ui/Pictures.h"
#include <QCoreApplication>
#include <QQuickItem>
#include <QThread>

namespace {

QUrl TestArt(const char* name) {
    return QUrl::fromLocalFile(QStringLiteral(UI_TEST_DIR "/") + QLatin1String(name));
}

// A drawing over a 720 × 960 canvas, as an Image draws it and as a TrimmedImage does, in a
// group moved the way Brimmo's head is (breathing, a turn) and a stage scaled to a window.
constexpr const char* SCENE = R"(
Item {
    objectName: "stage"
    transformOrigin: Item.TopLeft
    Item {
        objectName: "group"
        width: 720; height: 960
        Image { objectName: "whole"; width: 720; height: 960; visible: false }
        TrimmedImage { objectName: "trimmed"; width: 720; height: 960; visible: false }
    }
})";

struct Pose {
    const char* name;
    double stageScale;       // the window's pixels per unit
    double scale, angle, dy; // the group's move about its pivot
};
VELMORA_ROW_PRINTS_ITS_NAME(Pose)

class TrimmedImageDraws : public UiTest::Fixture, public ::testing::WithParamInterface<Pose> {};

TEST_P(TrimmedImageDraws, WhatTheWholePictureDrawsAndOnlyItsPaintedPart) {
    const Pose& pose = GetParam();
    QQuickItem* stage = Load(SCENE);
    stage->setScale(pose.stageScale);
    auto* group = Find<QQuickItem>("group");
    group->setTransformOriginPoint({360, 410});
    group->setScale(pose.scale);
    group->setRotation(pose.angle);
    group->setY(pose.dy);
    auto* whole = Find<QQuickItem>("whole");
    auto* trimmed = Find<Ui::TrimmedImage>("trimmed");
    const QSize pixels(int(std::ceil(720 * pose.stageScale)), int(std::ceil(960 * pose.stageScale)));
    whole->setProperty("source", TestArt("face.svg"));
    whole->setProperty("sourceSize", pixels);
    trimmed->SetSource(TestArt("face.svg"));
    trimmed->SetSourceSize(pixels);

    whole->setVisible(true);
    const QImage expected = window->grabWindow();
    whole->setVisible(false);
    trimmed->setVisible(true);
    const QImage shown = window->grabWindow();

    // Smooth scaling weighs neighbouring pixels in steps of 1/16, and where a drawn row starts
    // moves those steps: a few edge pixels may differ by about one step, no more.
    const QRectF painted = trimmed->PaintedRect();
    const auto [count, far, most] = TestSupport::Compare(expected, shown, 16);
    EXPECT_EQ(far, 0) << "the most by " << most;
    EXPECT_LT(count, 0.03 * painted.width() * painted.height() * pose.stageScale * pose.stageScale);
    // The ellipse lies within x 185-415 and y 205-355 of the canvas: only that is held.
    EXPECT_TRUE(painted.contains(QRectF(186, 206, 228, 148))) << painted.x() << ' ' << painted.y();
    EXPECT_TRUE(QRectF(170, 190, 260, 180).contains(painted)) << painted.width() << ' ' << painted.height();
}

INSTANTIATE_TEST_SUITE_P(Rows, TrimmedImageDraws,
                         ::testing::Values(Pose{"HalfScaleStill", 0.5, 1, 0, 0},
                                           Pose{"HalfScaleBreathing", 0.5, 1.008, 0, 1.7},
                                           Pose{"OddScaleBreathing", 0.3646, 0.993, 0, -2.3},
                                           Pose{"NearlyHalfScale", 541.0 / 1080, 1, 0, 0},
                                           Pose{"FullScaleTurned", 1.0, 1, 6, 0},
                                           Pose{"LargeScaleTurnedBack", 1.7, 1.03, -9, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

using UiTest::Fixture;

TEST_F(Fixture, ATrimmedImageOfNothingOrOfAnUnreadableFileDrawsNothing) {
    Load(R"(TrimmedImage { objectName: "t"; width: 720; height: 960; sourceSize: Qt.size(360, 480) })");
    auto* image = Find<Ui::TrimmedImage>("t");
    const QImage before = window->grabWindow();
    for (const char* file : {"blank.svg", "missing.svg"}) {
        image->SetSource(TestArt(file));
        EXPECT_EQ(window->grabWindow(), before) << file;
        EXPECT_TRUE(image->PaintedRect().isEmpty()) << file;
    }
    image->SetSource(TestArt("face.svg"));
    EXPECT_NE(window->grabWindow(), before);
    image->SetSourceSize({});
    EXPECT_EQ(window->grabWindow(), before) << "no size: nothing is decoded";
}

// What listens to the painted rectangle runs on the item's own thread, before the frame that
// first draws the picture is synchronised (with a threaded render loop the sync is the render
// thread's), and that very frame draws it.
TEST_F(Fixture, ThePaintedRectangleIsAnnouncedOnTheItemsThreadBeforeTheFrameThatDrawsIt) {
    Load(
        R"(TrimmedImage { objectName: "t"; width: 720; height: 960; sourceSize: Qt.size(360, 480); visible: false })");
    auto* image = Find<Ui::TrimmedImage>("t");
    image->SetSource(TestArt("face.svg"));
    const QImage blank = window->grabWindow();
    int syncs = 0;
    QObject::connect(
        window.get(), &QQuickWindow::beforeSynchronizing, image, [&] { ++syncs; }, Qt::DirectConnection);
    struct Heard {
        int syncsBefore;
        QThread* thread;
        QRectF painted;
    };
    std::vector<Heard> heard;
    QObject::connect(
        image, &Ui::TrimmedImage::paintedRectChanged, image,
        [&] {
            heard.push_back({syncs, QThread::currentThread(), image->PaintedRect()});
        },
        Qt::DirectConnection);
    image->setVisible(true);
    const QImage shown = window->grabWindow();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].syncsBefore, 0) << "announced while the frame was being synchronised";
    EXPECT_EQ(heard[0].thread, image->thread());
    EXPECT_FALSE(heard[0].painted.isEmpty());
    EXPECT_NE(shown, blank) << "drawn in the frame that announced it";
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.size(), 1u) << "announced once";
}

TEST(Pictures, PaintedBoundsHoldEveryOpaquePixelWithinTheImage) {
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    EXPECT_TRUE(Ui::Pictures::PaintedBounds(image, 2).isEmpty());
    image.setPixel(5, 7, qRgba(0, 0, 0, 1));
    EXPECT_EQ(Ui::Pictures::PaintedBounds(image, 0), QRect(5, 7, 1, 1));
    EXPECT_EQ(Ui::Pictures::PaintedBounds(image, 2), QRect(3, 5, 5, 5)) << "cut at the image's edge";
    image.setPixel(0, 1, qRgba(10, 10, 10, 10));
    EXPECT_EQ(Ui::Pictures::PaintedBounds(image, 1), QRect(0, 0, 7, 9));

    // The widest columns on rows between the first and the last painted one.
    image.fill(Qt::transparent);
    for (const QPoint p : {QPoint(4, 2), QPoint(1, 5), QPoint(8, 6), QPoint(3, 9), QPoint(6, 4)})
        image.setPixel(p, qRgba(0, 0, 0, 255));
    EXPECT_EQ(Ui::Pictures::PaintedBounds(image, 0), QRect(QPoint(1, 2), QPoint(8, 9)));
    image.fill(qRgba(0, 0, 0, 255));
    EXPECT_EQ(Ui::Pictures::PaintedBounds(image, 2), image.rect()) << "a canvas painted all over";
    image.fill(Qt::transparent);
    image.setPixel(9, 0, qRgba(0, 0, 0, 1));
    image.setPixel(0, 9, qRgba(0, 0, 0, 1));
    EXPECT_EQ(Ui::Pictures::PaintedBounds(image, 0), image.rect()) << "two opposite corners";
}

TEST(Pictures, APictureDecodedAheadIsTheOneDecodedOnTheSpot) {
    const QString path = Ui::Pictures::PathOf(TestArt("face.svg"));
    Ui::Pictures::Prefetch(path, {181, 240});
    const Ui::TrimmedPicture ahead = Ui::Pictures::Trimmed(path, {181, 240});
    const QImage whole = Ui::Pictures::Decoded(path, {181, 240});
    ASSERT_EQ(whole.size(), QSize(180, 240)) << "the whole picture keeps its aspect";
    const Ui::TrimmedPicture here = Ui::Pictures::Trimmed(path, {180, 240});
    EXPECT_EQ(ahead.whole, QSize(181, 240)) << "a trimmed one is stretched to the size asked";
    EXPECT_EQ(here.image, whole.copy(QRect(here.offset, here.image.size())));
    EXPECT_FALSE(ahead.image.isNull());
}

} // namespace
