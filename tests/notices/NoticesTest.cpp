/*
 * Drives the in-development notice and the tooltip panel through loaded QML scenes, and checks the
 * colour formatting apart from them. The fixture loads NoticeScene before each scene test. Clicks
 * then go to the scene's own buttons, engine.Step moves time on, and the results are read back
 * from the notice's active flag, its group alpha and its label markup. The manager is reached
 * through its static Instance and outlives a scene change, while objects found by name belong to
 * the scene that is current at that moment.
 */
#include "UiFixture.h"
#include "host/SceneManager.h"
#include "notices/DevTrialManager.h"
#include "notices/TooltipPanel.h"
#include "support/RowName.h"
#include "ui/Button.h"
#include "ui/GroupAlpha.h"
#include "ui/RichText.h"
#include <QImage>
#include <QtQml/qqmlextensionplugin.h>

// Refers to the statically linked QML plugin, so that the linker keeps it and the scenes can
// import its types.
Q_IMPORT_QML_PLUGIN(Velmora_NoticesPlugin)

namespace {

using Trial::DevTrialManager;

struct Hex {
    const char* name;
    QVector4D colour;
    const char* expected;
};
VELMORA_ROW_PRINTS_ITS_NAME(Hex)

class HexColourTest : public ::testing::TestWithParam<Hex> {};

// In single precision 0.3f * 255 comes to exactly 76.5 and 0.7f * 255 to exactly 178.5. Halves go
// to the even neighbour, so these give 76 (4C) and 178 (B2), while 229.5 gives 230 (E6). Double
// precision would keep 178.499997 apart from the half. The last row shows clamping: -1 becomes 00
// and 2 becomes FF.
TEST_P(HexColourTest, RoundsInSinglePrecisionHalvesToEven) {
    EXPECT_EQ(DevTrialManager::HexColour(GetParam().colour), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Colours, HexColourTest,
                         ::testing::Values(Hex{"Halves", {0.3f, 0.7f, 0.9f, 0.1f}, "4CB2E61A"},
                                           Hex{"TitleDefault", {1, 0.6f, 0, 1}, "FF9900FF"},
                                           Hex{"BodyDefault", {0.9f, 0.9f, 0.9f, 1}, "E6E6E6FF"},
                                           Hex{"OutOfRange", {-1, 2, 0, 1}, "00FF00FF"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The small scene under the real scene loader, so that a reload makes a second copy.
class NoticeSceneTest : public UiTest::Fixture {
protected:
    void SetUp() override {
        engine->SetRoots(window->contentItem(), nullptr);
        // Scenes are opened by bare name, so the prefix has to be in place before the first Open.
        engine->Scenes().SetScenePrefix(QUrl::fromLocalFile(QStringLiteral(NOTICE_SCENES)).toString());
        Open(QStringLiteral("NoticeScene"));
    }
    void Open(const QString& scene) {
        ASSERT_TRUE(engine->Scenes().LoadScene(scene));
        Ticks(1);
    }
    // Looks the object up in the current scene on each call and gives null when the name or type
    // doesn't match. After another Open, ask again instead of keeping the pointer.
    template <class T> T* Named(const char* name) {
        return engine->Scenes().CurrentScene()->template findChild<T*>(QString::fromLatin1(name));
    }
    Host::SceneObject* Notice() { return Named<Host::SceneObject>("notice"); }
    void Click(const char* name) { Named<Ui::Button>(name)->Click(); }
};

TEST_F(NoticeSceneTest, AClickShowsTheOrangeTitleAndTheBodyForThreeSecondsWithFades) {
    EXPECT_FALSE(Notice()->IsActiveSelf());
    Click("trial");
    EXPECT_TRUE(Notice()->IsActiveSelf());
    EXPECT_EQ(Named<Ui::Label>("title")->Markup(),
              QStringLiteral("<color=#FF9900FF>🔧 功能 正在开发中</color>"));
    EXPECT_TRUE(
        Named<Ui::Label>("body")->Markup().startsWith(QStringLiteral("<color=#E6E6E6FF>感谢您的关注！")));
    // The fade-in takes about 0.2 s, so 0.1 s after the click the alpha is near one half. At 3.15
    // s the fade-out is under way with the notice still active, and at 3.35 s it is over.
    engine.Step(0.1);
    EXPECT_NEAR(Ui::GroupAlpha::Find(Notice())->Alpha(), 0.5, 0.1);
    engine.Step(3.05);
    EXPECT_TRUE(Notice()->IsActiveSelf()) << "fading out";
    engine.Step(0.2);
    EXPECT_FALSE(Notice()->IsActiveSelf());
    Click("locked"); // its own switch is off
    EXPECT_FALSE(Notice()->IsActiveSelf());
}

TEST_F(NoticeSceneTest, TheTitleIsDrawnOrange) {
    Click("trial");
    // Lets the fade-in finish first, since a half-transparent title would blend with the
    // background and miss the colour limits.
    engine.Step(0.3);
    auto* title = Named<Ui::Label>("title");
    const QImage picture = window->grabWindow();
    const QRect area = title->mapRectToScene(QRectF(0, 0, title->width(), title->height())).toRect();
    int orange = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // The bounds surround (255, 153, 0) loosely. Blended pixels at the glyph edges may
            // fall outside them, which is why the test asks for a small count and not for a share
            // of the area.
            orange += c.red() > 220 && c.green() > 120 && c.green() < 180 && c.blue() < 60;
        }
    EXPECT_GT(orange, 20) << "pixels of #FF9900 in the title";
}

TEST_F(NoticeSceneTest, TwoClicksTwoSecondsApartHide3Point2SecondsAfterTheSecond) {
    Click("trial");
    engine.Step(2);
    Click("trial");
    // Now 3.5 s after the first click, whose hide would have ended at 3.2 s. The second click's
    // own hide ends at 2 + 3.2 = 5.2 s: still active at 5.1 s, gone at 5.25 s.
    engine.Step(1.5);
    EXPECT_DOUBLE_EQ(Ui::GroupAlpha::Find(Notice())->Alpha(), 1) << "the first click's hide is gone";
    engine.Step(1.6);
    EXPECT_TRUE(Notice()->IsActiveSelf());
    engine.Step(0.15);
    EXPECT_FALSE(Notice()->IsActiveSelf());
}

TEST_F(NoticeSceneTest, AClickDuringTheFadeOutShowsTheNoticeAgain) {
    Click("trial");
    // At 3.1 s the fade-out is halfway. The new click must stop it, or its end would deactivate
    // the notice during the next half second.
    engine.Step(3.1);
    Click("trial");
    engine.Step(0.5);
    EXPECT_TRUE(Notice()->IsActiveSelf());
    EXPECT_DOUBLE_EQ(Ui::GroupAlpha::Find(Notice())->Alpha(), 1);
}

TEST_F(NoticeSceneTest, AfterTheSceneIsLoadedAgainTheInstanceServesTheNewButtons) {
    DevTrialManager* first = DevTrialManager::Instance();
    ASSERT_TRUE(first);
    // Several trips make leftovers add up: with two buttons a scene, entries that were never
    // dropped would number 8 after the third return, not 2.
    for (int trip = 0; trip < 3; ++trip) {
        Open(QStringLiteral("TooltipPanelScene")); // away
        Open(QStringLiteral("NoticeScene"));       // and back: a second copy wakes
    }
    EXPECT_EQ(DevTrialManager::Instance(), first);
    EXPECT_EQ(engine->FindObjectsOfType<DevTrialManager>(true).size(), 1);
    EXPECT_EQ(first->BoundButtons(), 2);
    // The configs of the gone scenes' buttons went with them.
    EXPECT_EQ(first->trialButtons.size(), 2);
    EXPECT_EQ(first->findChildren<Trial::TrialButtonConfig*>().size(), 2);
    Click("trial");
    EXPECT_TRUE(Notice()->IsActiveSelf());
    EXPECT_TRUE(Named<Ui::Label>("title")->Markup().contains(QStringLiteral("功能 正在开发中")));
}

TEST_F(NoticeSceneTest, WithoutDurationItStaysAndWithoutFadesItGoesAtOnce) {
    DevTrialManager* m = DevTrialManager::Instance();
    // A duration of 0 means no hide is scheduled, so the notice is still there after 10 s.
    m->tooltipDuration = 0;
    m->ShowTrialTooltip(QStringLiteral("日记"));
    engine.Step(10);
    EXPECT_TRUE(Notice()->IsActiveSelf());
    EXPECT_TRUE(Named<Ui::Label>("title")->Markup().contains(QStringLiteral("🔧 日记 正在开发中")));
    m->RemoveTrialButton(Named<Ui::Button>("trial"));
    m->HideTooltip();
    engine.Step(0.3);
    Click("trial"); // no longer bound
    EXPECT_FALSE(Notice()->IsActiveSelf());
}

TEST_F(NoticeSceneTest, TheTooltipPanelFadesToItsAlphaAndOut) {
    Open(QStringLiteral("TooltipPanelScene"));
    auto* tooltip = Named<Trial::TooltipPanel>("tooltip");
    ASSERT_TRUE(tooltip);
    auto* panel = Named<Host::SceneObject>("tooltipPanel");
    EXPECT_TRUE(panel->IsActiveSelf());
    // The panel starts active but fully transparent. After HideTooltip has faded it out it is
    // inactive instead, so the next ShowTooltip has to activate it again.
    EXPECT_DOUBLE_EQ(Ui::GroupAlpha::Find(panel)->Alpha(), 0);
    tooltip->ShowTooltip(QStringLiteral("提示"), QStringLiteral("内容"));
    engine.Step(0.3);
    EXPECT_NEAR(Ui::GroupAlpha::Find(panel)->Alpha(), 0.95, 1e-6);
    EXPECT_TRUE(tooltip->IsShowing());
    tooltip->HideTooltip();
    engine.Step(0.3);
    EXPECT_FALSE(panel->IsActiveSelf());
    tooltip->ShowTooltip(QStringLiteral("又见"), QString());
    engine.Step(0.3);
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_EQ(Named<Ui::Label>("title")->Markup(), QStringLiteral("又见"));
}

} // namespace
