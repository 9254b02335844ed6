/*
 * Swaps the message area between the height read in Start and one worked out at each press, and
 * lets an overlay follow. The height changes in one step; only the overlay runs as a sequence, and
 * its handle in `fade` lets a quick second press stop the first fade. The scene items are held as
 * QPointers, so an item destroyed by QML reads as null instead of dangling.
 */
#include "chat/ChatFullScreen.h"
#include "chat/ChatBubbleView.h"
#include "platform/Log.h"
#include "ui/Button.h"
#include "ui/Tween.h"
#include <QQuickItem>

namespace DeepSeek {

void ChatFullScreen::Start() {
    if (!fullScreenButton || !messageArea)
        qCWarning(lcApp) << "全屏功能组件未正确设置！";
    // Read once, so a later layout change is not followed; without an area the default from the
    // header stays.
    if (messageArea)
        originalHeight = messageArea->height();
    if (fullScreenButton)
        fullScreenButton->AddListener(this, [this] { ToggleFullScreen(); });
    if (fadeImage) {
        fadeImage->setOpacity(0);
        fadeImage->setVisible(false);
    }
}

void ChatFullScreen::ToggleFullScreen() {
    if (!messageArea) {
        qCCritical(lcApp) << "Message Area未设置！";
        return;
    }
    isFullScreen = !isFullScreen;
    if (isFullScreen) {
        QQuickItem* parent = messageArea->parentItem();
        // Worked out at each press, so a resized parent counts from the next one: 900 high at
        // ratio 0.5 gives 450.
        fullScreenHeight = parent ? parent->height() * fullScreenRatio : 400;
    }
    const double height = isFullScreen ? fullScreenHeight : originalHeight;
    messageArea->setHeight(height);
    if (fadeImage) {
        StopSequence(fade); // the newer fade alone decides the overlay
        if (isFullScreen) {
            fadeImage->setVisible(true);
            fade = StartSequence(FadeImageAlpha(0, targetAlpha, false));
        } else {
            // Starting from the current opacity avoids a jump: closing at 0.2, midway through
            // fading in, goes from 0.2 to 0.
            fade = StartSequence(FadeImageAlpha(fadeImage->opacity(), 0, true));
        }
    }
    if (chatView) {
        chatView->SetFullScreen(isFullScreen);
        chatView->RecalculateContentHeight();
        chatView->RestoreScrollPosition(0);
    }
    Q_EMIT fullScreenChanged();
    qCInfo(lcApp).noquote() << QStringLiteral("切换全屏状态：%1，高度：%2")
                                   .arg(isFullScreen ? QStringLiteral("全屏") : QStringLiteral("正常"))
                                   .arg(height);
}

Host::Sequence ChatFullScreen::FadeImageAlpha(double from, double to, bool hideAtEnd) {
    fadeImage->setOpacity(from);
    // The step is made before the wait and holds plain values only: g++ 12 may destroy the
    // temporaries of an awaited expression twice.
    std::function<void(float)> step = [this, from, to](float s) {
        // The overlay can go away while the tween runs, so each step tests it again.
        if (fadeImage)
            fadeImage->setOpacity(from + double(s) * (to - from));
    };
    co_await Ui::Tween(fadeDuration, Ui::Ease::SmoothStep, std::move(step), false);
    if (fadeImage && hideAtEnd)
        fadeImage->setVisible(false);
    fade = 0;
}

} // namespace DeepSeek
