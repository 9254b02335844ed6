/*
 * Chooses an orthographic size from the window's aspect ratio and applies it to a camera, once in
 * Awake and then on each screenResized signal; the camera's setters emit only changed, so Fit does
 * not trigger itself.
 */
#include "frame/AspectRatioController.h"
#include "platform/Log.h"
#include <algorithm>

AspectRatioController::AspectRatioController(QObject* parent)
    : Host::Component(parent) {}

double AspectRatioController::SizeFor(double width, double height) const {
    const double aspect = height > 0 ? width / height : TARGET_ASPECT_RATIO;
    double size = defaultOrthographicSize;
    // A 1080 × 2160 screen has aspect 0.5 and gets 5 * 0.5625 / 0.5 = 5.625; at 1080 × 2400 the
    // result 6.25 is clamped to 6.
    if (aspect < TARGET_ASPECT_RATIO)
        size = defaultOrthographicSize * TARGET_ASPECT_RATIO / aspect;
    return std::clamp(size, minOrthographicSize, maxOrthographicSize);
}

void AspectRatioController::Awake() {
    if (!mainCamera)
        mainCamera = Camera::Main();
    if (!mainCamera)
        return;
    connect(mainCamera, &Camera::screenResized, this, &AspectRatioController::Fit);
    Fit();
}

void AspectRatioController::Fit() {
    if (!mainCamera)
        return;
    // A perspective camera ignores the orthographic size, so the mode is set first.
    mainCamera->SetOrthographic(true);
    const QSizeF screen = mainCamera->ScreenSize();
    const double size = SizeFor(screen.width(), screen.height());
    mainCamera->SetOrthographicSize(size);
    qCInfo(lcApp).noquote() << QStringLiteral("屏幕比例: %1, 目标比例: %2, 正交大小: %3")
                                   .arg(screen.width() / screen.height(), 0, 'f', 2)
                                   .arg(TARGET_ASPECT_RATIO, 0, 'f', 2)
                                   .arg(size, 0, 'f', 2);
}
