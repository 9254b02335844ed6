/*
 * Checks how a camera is fitted to the window: AspectRatioController goes by the height-to-width
 * ratio, MainCameraAdapter by the pixel width. The first test asks the controller for sizes
 * directly, the second resizes a window and reads the stage scale that follows. The scene tests
 * load a file with a flat camera, whose size changes, and a deep one, which moves back instead.
 */
#include "frame/Camera.h"
#include "UiFixture.h"
#include "frame/AspectRatioController.h"
#include "frame/MainCameraAdapter.h"
#include "host/Stage.h"
#include <QCoreApplication>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin has to be imported by name, or the import of Velmora.Frame below
// can't be resolved.
Q_IMPORT_QML_PLUGIN(Velmora_FramePlugin)

namespace {

// Size 5 belongs to 9:16, and a taller screen scales it by its own ratio over that one: 1080x2160
// gives 5 * 2 / (16/9) = 5.625. 1080x2400 would give 6.25 and is held at 6; 1536x2048 would give
// 3.75 and is kept at 5.
TEST(AspectRatioController, TallerScreensShowTheFullWidthWithinTheLimits) {
    AspectRatioController fit;
    const struct {
        const char* name;
        double width, height, size;
    } rows[] = {
        {"reference", 1080, 1920, 5},          {"taller", 1080, 2160, 5.625},
        {"tallest is clamped", 1080, 2400, 6}, {"wider stays", 1536, 2048, 5},
        {"landscape stays", 1920, 1080, 5},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(fit.SizeFor(row.width, row.height), row.size, 1e-9) << row.name;
}

using CameraStageTest = UiTest::Fixture;

TEST_F(CameraStageTest, CameraDrivesTheStageAndFollowsResizes) {
    auto* stage = new Host::Stage(window.get());
    Load("import Velmora.Frame\nItem { SceneObject { Camera { id: c } AspectRatioController { mainCamera: c "
         "} } }");
    auto* camera = Camera::Main();
    ASSERT_TRUE(camera);
    EXPECT_DOUBLE_EQ(camera->OrthographicSize(), 5);
    EXPECT_DOUBLE_EQ(stage->Scale(), 1);

    window->resize(1080, 2400); // 9:20: the width is kept whole up to the limit
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(camera->OrthographicSize(), 6);
    // The visible height grows by 6/5 with the camera size, so the scale is 2400 / 2304, about
    // 1.04.
    EXPECT_NEAR(stage->Scale(), 2400 / (1920 * 1.2), 1e-9);
    window->resize(540, 960);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(camera->OrthographicSize(), 5);
    EXPECT_DOUBLE_EQ(stage->Scale(), 0.5);
}

class CameraSceneTest : public UiTest::Fixture {
protected:
    void SetUp() override { ASSERT_TRUE(LoadFile(QStringLiteral(CAMERA_SCENE))); }
};

TEST_F(CameraSceneTest, WidthFitFollowsThePixelWidthAndResetsToTheOriginal) {
    auto* flat = Find<Camera>("flat");
    auto* adapter = Find<MainCameraAdapter>("flatAdapter");
    Ticks(1);
    EXPECT_DOUBLE_EQ(flat->OrthographicSize(), 5); // 1080 pixels wide
    window->resize(720, 1280);
    adapter->AdaptToScreen();
    // 5 * 1080 / 720. Each fit starts again from the original 5, so the later ones give 5 and 3.75
    // and don't build on 7.5.
    EXPECT_DOUBLE_EQ(flat->OrthographicSize(), 7.5);
    EXPECT_EQ(adapter->GetScreenInfo(), QStringLiteral("屏幕: 720x1280 | 目标宽度: 1080 | 比例: 1.50"));
    adapter->SetTargetWidth(720);
    EXPECT_DOUBLE_EQ(flat->OrthographicSize(), 5);
    window->resize(1440, 2560);
    adapter->SetTargetWidth(1080);
    EXPECT_DOUBLE_EQ(flat->OrthographicSize(), 3.75);
    adapter->SetAutoAdapt(false);
    EXPECT_DOUBLE_EQ(flat->OrthographicSize(), 5);
}

TEST_F(CameraSceneTest, PerspectiveCameraMovesBackOnANarrowScreen) {
    auto* deep = Find<Camera>("deep");
    auto* adapter = Find<MainCameraAdapter>("deepAdapter");
    Ticks(1);
    EXPECT_DOUBLE_EQ(deep->Depth(), -10); // autoAdapt off: untouched
    window->resize(540, 960);
    adapter->SetAutoAdapt(true);
    // Half the width needs twice the distance, which also doubles the visible height.
    EXPECT_DOUBLE_EQ(deep->Depth(), -20);
    EXPECT_NEAR(deep->VisibleHeight(), 3840, 1e-6);
    adapter->ResetToOriginal();
    EXPECT_DOUBLE_EQ(deep->Depth(), -10);
}

} // namespace
