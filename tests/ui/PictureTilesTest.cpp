#include "ui/PictureTiles.h"
#include "UiFixture.h"
#include "WindowKeeper.h"
#include "support/RowName.h"
#include "ui/Sprite.h"
#include "ui/TrimmedImage.h"
#include <QPainter>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <private/qquickitem_p.h>
#include <private/qquickwindow_p.h>
#include <private/qsgsoftwarerenderer_p.h>

namespace {

// The room's and Brimmo's own drawings, as the room and the character lay them out: the
// wall over the whole stage, the window frame and the window's light (a sprite), Brimmo's
// body, and a head group that breathes over them (scaled, moved by fractions of a unit).
// The desk in front, drawn whole: breathing never reaches it, the block passes over it once.
// Over them all a translucent block that moves and a still translucent veil: what a copy
// drawn outside the part it was asked to repaint would wipe out.
constexpr const char* SCENE = R"(
Item {
    id: stage
    objectName: "stage"
    property real pixelScale: 0.5
    property url art
    property bool wallWhole: false
    transformOrigin: Item.TopLeft
    scale: pixelScale
    width: 1080; height: 1920
    component Piece: TrimmedImage {
        required property string file
        source: stage.art + "/" + file
        sourceSize.width: Math.ceil(width * stage.pixelScale)
        sourceSize.height: Math.ceil(height * stage.pixelScale)
    }
    Rectangle { anchors.fill: parent; color: "#2e3a55" }
    Piece { objectName: "wall"; file: "room/wall.svg"; width: 1080; height: 1920; drawnWhole: stage.wallWhole }
    Piece { objectName: "frame"; file: "room/window_frame.svg"; x: 40; y: 120; width: 700; height: 860 }
    SpriteImage {
        objectName: "light"
        width: 1080; height: 1920
        preserveAspect: false
        color: "#ffe6b3"
        source: stage.art + "/room/window_light.svg"
    }
    Item {
        objectName: "brimmo"
        x: 180; y: 400; width: 720; height: 960
        Piece { objectName: "body"; file: "character/body.svg"; width: 720; height: 960 }
        Item {
            objectName: "head"
            width: 720; height: 960
            transformOrigin: Item.Center
            Piece { file: "character/head.svg"; width: 720; height: 960 }
            Piece { file: "character/eyes_open.svg"; width: 720; height: 960 }
        }
    }
    Piece { objectName: "desk"; file: "room/desk.svg"; drawnWhole: true; y: 1180; width: 1080; height: 520 }
    Rectangle { objectName: "block"; x: 300; y: 500; width: 130; height: 90; color: "#80e04030" }
    Rectangle { x: 0; y: 700; width: 1080; height: 300; color: "#402060a0" }
})";

class PictureTilesFixture : public UiTest::Fixture {
protected:
    std::vector<QImage> Shots(bool copies, const QByteArray& holder,
                              const std::function<void(QQuickItem*, std::vector<QImage>&)>& more);
};

QQuickItem* Named(QQuickItem* stage, const char* name) {
    return stage->objectName() == QLatin1String(name) ? stage
                                                      : stage->findChild<QQuickItem*>(QLatin1String(name));
}

// The render nodes that draw `item` itself.
int RenderNodesOf(QQuickItem* item) {
    int count = 0;
    const std::function<void(QSGNode*)> walk = [&](QSGNode* node) {
        count += node->type() == QSGNode::RenderNodeType;
        for (QSGNode* child = node->firstChild(); child; child = child->nextSibling())
            walk(child);
    };
    if (QSGNode* node = QQuickItemPrivate::get(item)->paintNode)
        walk(node);
    return count;
}

// Each step changes one thing, as the app does, so that most frames repaint only part of
// the window: the head breathes, the block moves, a picture fades, hides, moves to a
// fraction of a unit and back, takes a new drawing and size, the light's tint fades, and
// the stage takes another scale (the window going full screen).
using Step = std::function<void(QQuickItem*)>;
const std::vector<Step>& Steps() {
    const auto set = [](const char* name, const char* property, QVariant value) -> Step {
        return [=](QQuickItem* stage) { Named(stage, name)->setProperty(property, value); };
    };
    const Step breath = [](QQuickItem* stage) {
        QQuickItem* head = Named(stage, "head");
        head->setScale(head->scale() + 0.0025);
        head->setY(head->y() + 0.37);
        Named(stage, "block")->setX(Named(stage, "block")->x() + 17.3);
    };
    static const std::vector<Step> steps{
        breath,
        breath,
        breath,
        breath,
        set("block", "y", 900),
        set("block", "y", 1250),
        set("desk", "drawnWhole", false),
        set("block", "x", 520),
        set("desk", "drawnWhole", true),
        set("block", "x", 300),
        set("frame", "opacity", 0.6),
        set("frame", "opacity", 0.03),
        set("frame", "opacity", 0.25),
        set("frame", "opacity", 0.77),
        set("frame", "opacity", 0.997),
        set("frame", "opacity", 1),
        set("body", "opacity", 0.41),
        set("brimmo", "opacity", 0.5),
        set("body", "opacity", 1),
        set("brimmo", "opacity", 1),
        set("body", "visible", false),
        set("body", "visible", true),
        set("head", "scale", 1),
        set("frame", "x", 40.5),
        set("frame", "x", 42),
        set("brimmo", "y", 402.7),
        set("brimmo", "y", 404),
        set("frame", "file", QStringLiteral("room/desk.svg")),
        set("frame", "width", 600),
        set("light", "color", QColor(255, 230, 179, 160)),
        set("light", "color", QColor(255, 153, 102)),
        [](QQuickItem* stage) {
            stage->setProperty("pixelScale", stage->property("pixelScale").toDouble() == 0.5 ? 1.0 : 0.5);
        }};
    return steps;
}

struct Run {
    const char* name;
    double pixelScale;
};
VELMORA_ROW_PRINTS_ITS_NAME(Run)

class PictureTilesDraw : public UiTest::Fixture, public ::testing::WithParamInterface<Run> {
protected:
    struct Frames {
        std::vector<QImage> shown;
        std::vector<QRegion> flushed;
        int deskNodes = 0; // render nodes drawing the desk in the first frame
    };

    // Shows the scene in a window of its own and takes every frame after each change (or,
    // not kept, only what each frame showed again: the keeper shows the whole window).
    Frames Play(bool copies, bool kept, size_t steps, bool wallWhole = false) {
        Ui::PictureTiles::Allow(copies);
        QQuickWindow shown;
        const double s = GetParam().pixelScale;
        shown.resize(int(std::ceil(1080 * s)), int(std::ceil(1920 * s)));
        shown.setColor(Qt::black);
        QQmlComponent component(engine->Qml());
        component.setData("import QtQuick\nimport Velmora.Ui\n" + QByteArray(SCENE), QUrl());
        std::unique_ptr<QQuickItem> stage(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(stage) << component.errorString().toStdString();
        stage->setProperty("art", QUrl::fromLocalFile(QStringLiteral(ART_DIR)));
        stage->setProperty("pixelScale", s);
        stage->setProperty("wallWhole", wallWhole);
        stage->setParentItem(shown.contentItem());
        UiTest::WindowKeeper keeper;
        keeper.setSize(shown.size());
        keeper.setVisible(kept);
        keeper.setParentItem(shown.contentItem());
        keeper.setZ(1);
        shown.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&shown));
        QSignalSpy swapped(&shown, &QQuickWindow::frameSwapped);
        Frames frames;
        for (size_t step = 0; step <= steps; ++step) {
            if (step > 0)
                Steps()[step - 1](stage.get());
            // A change may take a second frame to show (a picture taken after the first).
            QRegion flushed;
            for (int i = 0; i < 2; ++i) {
                swapped.clear();
                shown.update();
                EXPECT_TRUE(swapped.wait(2000));
                auto* renderer =
                    dynamic_cast<QSGSoftwareRenderer*>(QQuickWindowPrivate::get(&shown)->renderer);
                if (renderer)
                    flushed += renderer->flushRegion();
            }
            frames.shown.push_back(keeper.kept);
            frames.flushed.push_back(flushed);
            if (step == 0)
                frames.deskNodes = RenderNodesOf(Named(stage.get(), "desk"));
        }
        Ui::PictureTiles::Allow(true);
        return frames;
    }
};

TEST_P(PictureTilesDraw, CopiesLookExactlyLikeTheImageNodeThroughEveryRepaint) {
    const Frames before = Play(false, true, Steps().size());
    const int copiesBefore = Ui::PictureTiles::Copies();
    const Frames now = Play(true, true, Steps().size());
    ASSERT_EQ(before.shown.size(), now.shown.size());
    for (size_t i = 0; i < now.shown.size(); ++i) {
        ASSERT_FALSE(now.shown[i].isNull());
        EXPECT_EQ(now.shown[i], before.shown[i]) << "frame " << i;
    }
    const double s = GetParam().pixelScale;
    if (s == 0.5 || s == 1) {
        EXPECT_GT(Ui::PictureTiles::Copies(), copiesBefore) << "drawn as copies";
        // A render node's whole rectangle is shown again when any of it is repainted: the
        // tiles keep that near what is repainted, far from the whole window.
        const auto area = [](const QRegion& region) {
            qint64 sum = 0;
            for (const QRect& r : region)
                sum += qint64(r.width()) * r.height();
            return sum;
        };
        const Frames plain = Play(false, false, 4), copied = Play(true, false, 4);
        const qint64 window = qint64(now.shown[0].width()) * now.shown[0].height();
        const QRect desk = QRectF(0, 1180 * s, 1080 * s, 520 * s).toAlignedRect();
        for (int i = 2; i <= 4; ++i) {
            EXPECT_LT(area(copied.flushed[i]), window / 3)
                << "frame " << i << ", against " << area(plain.flushed[i]);
            EXPECT_FALSE(copied.flushed[i].intersects(desk)) << "frame " << i << " showed the desk again";
        }
        EXPECT_EQ(now.deskNodes, 1) << "the desk drawn whole";
        // What drawing a picture whole that breathing repaints in part would cost: the whole
        // wall shown again on every breath.
        const Frames wall = Play(true, false, 4, true);
        EXPECT_EQ(area(wall.flushed[3]), window);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, PictureTilesDraw,
                         ::testing::Values(Run{"Half", 0.5}, Run{"TwoThirds", 2.0 / 3}, Run{"Whole", 1.0},
                                           Run{"Small", 0.37}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureTiles, APlainPlaceIsOneToOneAtWholePixels) {
    const QRectF painted(20, 60, 700, 816);
    const QSize pixels(350, 408);
    EXPECT_EQ(Ui::PictureTiles::PlainPlace(QTransform(0.5, 0, 0, 0.5, 3, 7), painted, pixels),
              QPoint(13, 37));
    EXPECT_EQ(
        Ui::PictureTiles::PlainPlace(QTransform::fromTranslate(0.5, 0).scale(0.5, 0.5), painted, pixels),
        std::nullopt)
        << "half a pixel off";
    EXPECT_EQ(Ui::PictureTiles::PlainPlace(QTransform::fromScale(0.501, 0.5), painted, pixels), std::nullopt);
    EXPECT_EQ(Ui::PictureTiles::PlainPlace(QTransform().rotate(90).scale(0.5, 0.5), painted, pixels),
              std::nullopt);
    EXPECT_EQ(Ui::PictureTiles::PlainPlace(QTransform::fromScale(0.5, 0.5), painted, {}), std::nullopt);
}

// Brimmo's body shown one to one in an item of `holder`'s lines, with copies or without:
// two frames, then whatever `more` takes.
std::vector<QImage>
PictureTilesFixture::Shots(bool copies, const QByteArray& holder,
                           const std::function<void(QQuickItem*, std::vector<QImage>&)>& more) {
    Ui::PictureTiles::Allow(copies);
    QQuickItem* root = Load("Item {\nwidth: 720; height: 960\n" + holder +
                            "\nTrimmedImage { width: 720; height: 960; sourceSize: Qt.size(720, 960) }\n}");
    root->findChild<Ui::TrimmedImage*>()->SetSource(
        QUrl::fromLocalFile(QStringLiteral(ART_DIR "/character/body.svg")));
    std::vector<QImage> shown{window->grabWindow(), window->grabWindow()};
    if (more)
        more(root, shown);
    root->setVisible(false);
    Ui::PictureTiles::Allow(true);
    return shown;
}

// Drawn into a layer, whose renderer draws no render nodes: the image node draws it.
TEST_F(PictureTilesFixture, APictureInALayerIsDrawnByTheImageNode) {
    const int copiesBefore = Ui::PictureTiles::Copies();
    EXPECT_EQ(Shots(true, "layer.enabled: true", {}), Shots(false, "layer.enabled: true", {}));
    EXPECT_EQ(Ui::PictureTiles::Copies(), copiesBefore);
}

// Moved to a fraction of a pixel after the item last looked at its place, before the frame
// is synchronised: the tiles find out as they draw, draw the picture stretched as the image
// node would, and the next frame draws it with the image node, exactly as without copies.
TEST_F(PictureTilesFixture, APictureMovedJustBeforeTheFrameGoesBackToTheImageNode) {
    const auto moved = [this](QQuickItem* root, std::vector<QImage>& shown) {
        const auto moving = QObject::connect(
            window.get(), &QQuickWindow::beforeSynchronizing, root, [root] { root->setX(10.5); },
            Qt::DirectConnection);
        const int copied = Ui::PictureTiles::Copies();
        shown.push_back(window->grabWindow());
        QObject::disconnect(moving);
        shown.push_back(window->grabWindow());
        shown.push_back(window->grabWindow());
        EXPECT_EQ(Ui::PictureTiles::Copies(), copied) << "no copy at half a pixel";
    };
    const QByteArray under = R"(Rectangle { anchors.fill: parent; color: "#405060" })";
    const std::vector<QImage> plain = Shots(false, under, moved);
    const int copiesBefore = Ui::PictureTiles::Copies();
    const std::vector<QImage> tried = Shots(true, under, moved);
    EXPECT_GT(Ui::PictureTiles::Copies(), copiesBefore) << "copied while in place";
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(tried[i], plain[i]) << "shot " << i;
}

// What holds a copied picture moves by whole pixels or by half a pixel, scales, or draws it
// into a layer: the picture sees it before the next frame, so no tile finds itself misplaced,
// it is copied on only where a copy is exact, and every shot is the image node's.
struct Change {
    const char* name;
    std::function<void(QQuickItem*)> make;
    bool copiedOn;
};
VELMORA_ROW_PRINTS_ITS_NAME(Change)

class PictureTilesChange : public PictureTilesFixture, public ::testing::WithParamInterface<Change> {};

TEST_P(PictureTilesChange, IsSeenBeforeTheNextFrame) {
    bool copying = false;
    const auto changed = [this, &copying](QQuickItem* root, std::vector<QImage>& shown) {
        const int copied = Ui::PictureTiles::Copies(), refused = Ui::PictureTiles::Refusals();
        GetParam().make(root);
        shown.push_back(window->grabWindow());
        shown.push_back(window->grabWindow());
        EXPECT_EQ(Ui::PictureTiles::Refusals(), refused) << "a tile found itself misplaced";
        EXPECT_EQ(Ui::PictureTiles::Copies() > copied, copying && GetParam().copiedOn) << "copied on";
    };
    const QByteArray under = R"(Rectangle { anchors.fill: parent; color: "#405060" })";
    const std::vector<QImage> plain = Shots(false, under, changed);
    copying = true;
    const int copiesBefore = Ui::PictureTiles::Copies();
    const std::vector<QImage> tried = Shots(true, under, changed);
    EXPECT_GT(Ui::PictureTiles::Copies(), copiesBefore) << "copied while in place";
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(tried[i], plain[i]) << "shot " << i;
}

INSTANTIATE_TEST_SUITE_P(
    WhatHoldsIt, PictureTilesChange,
    ::testing::Values(
        Change{"MovedByWholePixels", [](QQuickItem* r) { r->setX(r->x() + 8); }, true},
        Change{"MovedByHalfAPixel", [](QQuickItem* r) { r->setY(r->y() + 0.5); }, false},
        Change{"Scaled", [](QQuickItem* r) { r->setScale(0.75); }, false},
        Change{"DrawnIntoALayer",
               [](QQuickItem* r) { QQmlProperty::write(r, QStringLiteral("layer.enabled"), true); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
