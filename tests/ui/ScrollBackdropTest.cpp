#include "ui/ScrollBackdrop.h"
#include "UiFixture.h"
#include "WindowKeeper.h"
#include <QTest>

namespace {

// Two copies of a see-through panel over a striped room, with a scroll view of bars on it,
// side by side; only the left one has a backdrop. Whatever the frames do, the two must look
// alike, pixel for pixel.
constexpr const char* SCENE = R"(
Item {
    objectName: "stage"
    transformOrigin: Item.TopLeft
    component Side: Item {
            id: side
            property int index
            width: 400; height: 640
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: "#336699" }
                    GradientStop { position: 1; color: "#cc8844" }
                }
            }
            Repeater {
                model: 16
                Rectangle { y: index * 40 + 7; width: 400; height: 3; color: "#202020" }
            }
            Rectangle { objectName: "behind" + side.index; x: 40; y: 120; width: 80; height: 80; color: "#aa2244" }
            Rectangle {
                x: 20; y: 60; width: 360; height: 500; radius: 36
                color: Qt.rgba(1, 1, 1, 0.94)
                border.width: 3
            }
            ScrollBackdrop {
                objectName: "backdrop" + side.index
                visible: side.index === 0
                anchors.fill: view
                view: view
            }
            ScrollView {
                id: view
                objectName: "view" + side.index
                x: 20; y: 76; width: 360; height: 468
                content: Column {
                    spacing: 10
                    Repeater {
                        model: 40
                        Rectangle {
                            x: 30 + (index % 3) * 10
                            width: 260; height: 36 + (index % 4) * 7; radius: 12
                            objectName: "bar" + side.index + "_" + index
                            color: index % 2 ? "#445566" : "#dd9977"
                            opacity: 0.5 + (index % 3) * 0.25
                            // Every bar declares its middle, between its rounded ends; only the
                            // opaque ones paint it opaque, so a faded bar's cover must be passed over.
                            ScrollBackdrop.cover: Qt.rect(1, 13, width - 2, height - 26)
                        }
                    }
                }
            }
    }
    Side { index: 0 }
    Side { index: 1; x: 500 }
})";

class ScrollBackdropTest : public UiTest::Fixture {
protected:
    void SetUp() override {
        stage = Load(SCENE);
        keeper.setSize(window->size());
        keeper.setZ(1);
        keeper.setParentItem(window->contentItem());
        QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [this] { ++frames; });
    }
    /// Lets the window paint one frame of its own (only what changed), as it does on screen.
    void Frame() {
        const int before = frames;
        window->requestUpdate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames > before; }, 2000));
    }
    /// The app's clock passes the rest, and the window draws what lies behind again.
    void Rest() {
        engine.Step(Ui::ScrollBackdrop::REST_SECONDS + 0.05);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Backdrop()->Holding(); }, 2000));
        QTest::qWait(50);
    }
    /// Both views at once, as a glide moves them.
    void ScrollTo(double y) {
        for (int i = 0; i < 2; ++i)
            Find<Ui::ScrollView>(i ? "view1" : "view0")->setContentY(y);
    }
    /// The left copy against the right one, as the window's own frames painted them (only
    /// what changed each time) and as a whole frame of this moment paints them.
    void ExpectSidesAlike(const char* when) {
        const double scale = stage->scale();
        const QRect left(0, 0, int(400 * scale), int(640 * scale));
        for (const QImage& shot : {keeper.kept, window->grabWindow()}) {
            const QImage a = shot.copy(left), b = shot.copy(left.translated(int(500 * scale), 0));
            int differ = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    differ += a.pixel(x, y) != b.pixel(x, y);
            EXPECT_EQ(differ, 0) << when
                                 << (shot.cacheKey() == keeper.kept.cacheKey() ? ", frame by frame" : "");
        }
    }
    Ui::ScrollBackdrop* Backdrop() { return Find<Ui::ScrollBackdrop>("backdrop0"); }

    QQuickItem* stage = nullptr;
    UiTest::WindowKeeper keeper;
    int frames = 0;
};

TEST_F(ScrollBackdropTest, AGlideLooksTheSameAndHoldsThePictureBehindUntilTheContentRests) {
    for (const double scale : {1.0, 0.5}) {
        SCOPED_TRACE(scale);
        stage->setScale(scale);
        ScrollTo(0);
        Rest();
        EXPECT_FALSE(Backdrop()->Holding());
        // A glide: a move every frame, by uneven steps, some of them fractions of a pixel.
        double y = 0;
        for (int step = 0; step < 24; ++step) {
            y += 3.7 + (step % 5) * 2.3;
            ScrollTo(y);
            Frame();
            if (step % 6 == 5)
                ExpectSidesAlike("while gliding");
        }
        QTest::qWait(10);
        EXPECT_TRUE(Backdrop()->Holding()) << "the backdrop never held what lies behind";
        // Still holding, one bar in sight changes: only its rectangle is painted again.
        for (int i = 0; i < 2; ++i) {
            auto* view = Find<Ui::ScrollView>(i ? "view1" : "view0");
            const QList<QQuickItem*> bars = view->contentItem()->childItems().first()->childItems();
            const auto shown = std::find_if(bars.begin(), bars.end(), [view](QQuickItem* bar) {
                return bar->mapToItem(view, QPointF(0, 0)).y() > 100;
            });
            ASSERT_NE(shown, bars.end());
            (*shown)->setProperty("color", scale == 1.0 ? QColor("#30c060") : QColor("#c03060"));
        }
        Frame();
        ExpectSidesAlike("a bar changed while holding");
        EXPECT_TRUE(Backdrop()->Holding());

        // At rest, a change behind the panel shows through it again.
        Rest();
        EXPECT_FALSE(Backdrop()->Holding());
        for (int i = 0; i < 2; ++i)
            Find<QQuickItem>(i ? "behind1" : "behind0")->setY(scale == 1.0 ? 300 : 120);
        Frame();
        ExpectSidesAlike("at rest after a change behind");

        // Gliding again takes the new picture, not the one held before.
        for (int step = 0; step < 6; ++step) {
            ScrollTo(y -= 5);
            Frame();
        }
        ExpectSidesAlike("gliding after the change behind");
    }
}

TEST_F(ScrollBackdropTest, WhatTheContentCoversIsNotDrawnAndEveryFrameStillLooksTheSame) {
    // Kept just after the backdrop has drawn, before the content.
    UiTest::WindowKeeper between;
    between.setSize(QSizeF(400, 640));
    between.setParentItem(Backdrop()->parentItem());
    between.stackAfter(Backdrop());
    auto* view = Find<Ui::ScrollView>("view0");
    const QList<QQuickItem*> bars = view->contentItem()->childItems().first()->childItems();
    const auto centre = [](QQuickItem* bar) {
        return bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2)).toPoint();
    };
    const auto inView = [&](QQuickItem* bar) {
        const QPointF at = bar->mapToItem(view, QPointF(bar->width() / 2, bar->height() / 2));
        return at.y() > 20 && at.y() < view->height() - 20;
    };
    for (const double scale : {1.0, 0.5}) {
        SCOPED_TRACE(scale);
        stage->setScale(scale);
        ScrollTo(0);
        Rest();
        double y = 0;
        int covered = 0, open = 0;
        for (int step = 0; step < 16; ++step) {
            ScrollTo(y += 2.5);
            Frame();
            if (!Backdrop()->Holding())
                continue;
            // Under an opaque bar the backdrop left what the last frame showed there: that bar,
            // moved by a little. Under a see-through one it drew what lies behind.
            for (QQuickItem* bar : bars) {
                if (!bar->isVisible() || !inView(bar))
                    continue;
                const QColor shown = between.kept.pixelColor(centre(bar));
                const QColor paint = bar->property("color").value<QColor>();
                if (bar->opacity() == 1) {
                    EXPECT_EQ(shown, paint) << "drawn under " << bar->objectName().toStdString();
                    ++covered;
                } else {
                    EXPECT_NE(shown, paint) << "left under " << bar->objectName().toStdString();
                    ++open;
                }
            }
        }
        EXPECT_GT(covered, 10);
        EXPECT_GT(open, 10);
        ExpectSidesAlike("gliding over covers");
        // While it holds, covers change with no move of the view: a bar grows shorter, which
        // lifts every bar below it, and one is hidden. What they no longer cover is drawn.
        ASSERT_TRUE(Backdrop()->Holding());
        for (int i = 0; i < 2; ++i) {
            const QList<QQuickItem*> side = Find<Ui::ScrollView>(i ? "view1" : "view0")
                                                ->contentItem()
                                                ->childItems()
                                                .first()
                                                ->childItems();
            const auto first = std::find_if(side.begin(), side.end(), [&](QQuickItem* bar) {
                return bar->opacity() == 1 && bar->isVisible() && inView(bars[side.indexOf(bar)]);
            });
            ASSERT_NE(first, side.end());
            (*first)->setHeight((*first)->height() / 2);
            (*(first + 3))->setVisible(false);
        }
        Frame();
        ExpectSidesAlike("covers shrunk and hidden while holding");
        EXPECT_TRUE(Backdrop()->Holding());
        for (int i = 0; i < 2; ++i)
            for (QQuickItem* bar : Find<Ui::ScrollView>(i ? "view1" : "view0")
                                       ->contentItem()
                                       ->childItems()
                                       .first()
                                       ->childItems()) {
                bar->setVisible(true);
                bar->setHeight(36 + (bar->objectName().section(QLatin1Char('_'), 1).toInt() % 4) * 7);
            }
        Rest();
    }
}

TEST_F(ScrollBackdropTest, WhileInactiveItLetsGoAndWhatChangesBehindShowsAtOnce) {
    double y = 0;
    for (int step = 0; step < 6; ++step) {
        ScrollTo(y += 9.5);
        Frame();
    }
    QTest::qWait(10);
    ASSERT_TRUE(Backdrop()->Holding());
    // A fade behind the view, as the room dims for the full-screen chat, while it glides on.
    Backdrop()->SetActive(false);
    for (int step = 0; step < 6; ++step) {
        for (int i = 0; i < 2; ++i)
            Find<QQuickItem>(i ? "behind1" : "behind0")->setOpacity(1 - 0.15 * (step + 1));
        ScrollTo(y += 9.5);
        Frame();
        ExpectSidesAlike("gliding over a fade while inactive");
    }
    QTest::qWait(10);
    EXPECT_FALSE(Backdrop()->Holding());
}

} // namespace
