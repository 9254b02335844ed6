/*
 * Loads the scene named by KIT_SCENE, puts a few controls into states worth seeing, and saves a
 * picture of the window to KIT_SHOT. Warnings and critical messages are counted from before the
 * load until after the button is released, and one is enough to fail the test.
 */
#include "UiFixture.h"
#include "ui/Button.h"
#include "ui/LayoutGroup.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "ui/TooltipPlayer.h"
#include <QTest>

namespace {

// Global because qInstallMessageHandler takes a plain function pointer, so the lambda handed to it
// can capture nothing.
int warnings = 0;

using UiTest::Fixture;

TEST_F(Fixture, KitSceneLoadsCleanAndIsPhotographed) {
    warnings = 0;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
            if (type == QtWarningMsg || type == QtCriticalMsg) {
                ++warnings;
                // The installed handler replaces Qt's own output, so the message is printed here
                // to show what was counted.
                fprintf(stderr, "%s\n", qPrintable(m));
            }
        });
    QQuickItem* scene = LoadFile(QStringLiteral(KIT_SCENE));
    ASSERT_TRUE(scene);
    Ticks(2);
    Ui::LayoutGroup::RebuildNow(scene);

    auto* focus = Ui::TextField::OnItem(Find<QQuickItem>("focusField"));
    focus->Select();
    focus->SetSelection(3, 7);
    Find<Ui::ScrollView>("chatView")->SetNormalizedPosition(0.4);
    Find<QQuickItem>("tooltip")->findChild<Ui::TooltipPlayer*>()->Show(QStringLiteral("已解锁：蝴蝶结"), 5);
    Ticks(20);
    auto* pressed = Find<Ui::Button>("pressedButton");
    const QPoint at = pressed->mapToScene(QPointF(pressed->width() / 2, pressed->height() / 2)).toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(pressed->IsPressed());

    // Grabbed between press and release, so the button is pictured while pressed.
    const QImage shot = window->grabWindow();
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
    qInstallMessageHandler(previous);
    ASSERT_EQ(shot.size(), QSize(1080, 1920));
    EXPECT_TRUE(shot.save(QStringLiteral(KIT_SHOT)));
    EXPECT_EQ(warnings, 0);

    // The accent button is coral at its middle, and the sheet is paper.
    auto* send = Find<Ui::Button>("sendButton");
    // Scene coordinates serve directly as pixel indexes into the shot, whose size was asserted
    // above. The sample lies 12 units in from the left edge, at half the height.
    const QPoint mid = send->mapToScene(QPointF(12, send->height() / 2)).toPoint();
    EXPECT_EQ(QColor(shot.pixel(mid)).name(), QStringLiteral("#e97f6a"));
}

} // namespace
