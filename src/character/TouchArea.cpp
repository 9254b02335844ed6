/*
 * Passes pointer presses and releases on to the animation controller, and drops both while
 * `isEnabled` is false.
 */
#include "character/TouchArea.h"
#include "character/AnimController.h"
#include "platform/Log.h"

void TouchArea::OnPointerDown() {
    if (!isEnabled)
        return;
    qCInfo(lcApp) << "检测到UI点击！";
    if (targetAnimController)
        targetAnimController->OnTouchStart();
}

void TouchArea::OnPointerUp() {
    if (!isEnabled)
        return;
    qCInfo(lcApp) << "检测到UI释放！";
    if (targetAnimController)
        targetAnimController->OnTouchEnd();
}
