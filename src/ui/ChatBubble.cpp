/*
 * Fits a bubble's middle to its text by polling. Start sizes the middle once, or disables the
 * component when a piece is missing; Update then measures again and moves the bottom by the
 * difference, so the gap between them is kept.
 */
#include "ui/ChatBubble.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include <algorithm>
#include <cmath>

ChatBubble::ChatBubble(QObject* parent)
    : Host::Component(parent) {}

double ChatBubble::NeededHeight() const {
    if (!middle || !middleText)
        return previousMiddleHeight;
    const double text = middleText->PreferredHeight(middle->width());
    return std::max(text + 2 * verticalPadding, minMiddleHeight);
}

void ChatBubble::Start() {
    if (!middle || !middleText) {
        qCWarning(lcApp) << "[ChatBubble] middle and middleText must both be set";
        SetEnabled(false);
        return;
    }
    previousMiddleHeight = middle->height();
    previousMiddleHeight = NeededHeight();
    middle->setHeight(previousMiddleHeight);
}

void ChatBubble::Update() {
    timeSinceLastCheck += Host()->Clock().UnscaledDeltaTime();
    // The slack counts a sum of frame times that rounding leaves just short of the interval.
    if (timeSinceLastCheck < checkInterval - 1e-9)
        return;
    timeSinceLastCheck = 0;
    const double needed = NeededHeight();
    const double change = needed - previousMiddleHeight;
    // A skipped change is not stored, so small ones add up: from 30, a need of 30.4 is skipped and
    // a later 30.6 is applied.
    if (std::abs(change) <= 0.5)
        return;
    middle->setHeight(std::max(1.0, needed));
    if (bottom)
        bottom->setY(bottom->y() + change); // a taller middle pushes the bottom down
    previousMiddleHeight = needed;
}
