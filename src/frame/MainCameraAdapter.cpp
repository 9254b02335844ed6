/*
 * Rescales a camera by the ratio of targetWidth to the window's pixel width. Awake records the
 * camera's mode, distance, field of view and size, and each adaptation multiplies those recorded
 * values rather than the current ones. Repeated calls from OnEnable, Start and the setters
 * therefore do not compound, and ResetToOriginal can return to the same values.
 */
#include "frame/MainCameraAdapter.h"
#include "platform/Log.h"
#include <cmath>

MainCameraAdapter::MainCameraAdapter(QObject* parent)
    : Host::Component(parent) {}

void MainCameraAdapter::Awake() {
    mainCamera = GetComponent<Camera>();
    if (!mainCamera)
        mainCamera = Camera::Main();
    if (!mainCamera)
        return;
    // The mode is read once; a later switch between orthographic and perspective does not change
    // which branch the other methods take.
    isPerspective = !mainCamera->IsOrthographic();
    originalDistance = std::abs(mainCamera->Depth());
    originalFOV = mainCamera->FieldOfView();
    originalOrthographicSize = mainCamera->OrthographicSize();
}

void MainCameraAdapter::OnEnable() {
    if (autoAdapt)
        AdaptToScreen();
}

void MainCameraAdapter::Start() {
    if (autoAdapt)
        AdaptToScreen();
}

void MainCameraAdapter::AdaptToScreen() {
    if (!mainCamera)
        return;
    const double width = mainCamera->ScreenSize().width();
    // With a targetWidth of 1080, a window 720 wide gives 1.5, so a size of 5 becomes 7.5 and a
    // distance of 10 becomes 15.
    const double scale = targetWidth / width;
    if (showDebugInfo)
        qCInfo(lcApp).noquote() << QStringLiteral(
                                       "[MainCameraAdapter] 屏幕宽度: %1, 目标宽度: %2, 缩放比例: %3")
                                       .arg(width)
                                       .arg(targetWidth)
                                       .arg(scale, 0, 'f', 4);
    if (isPerspective) {
        // originalDistance is an absolute value; the minus sign puts the camera back below 0, from
        // where it looks toward +z.
        mainCamera->SetDepth(-(scale * originalDistance));
        if (showDebugInfo)
            qCInfo(lcApp).noquote() << QStringLiteral(
                                           "[MainCameraAdapter] 透视相机 - 原始距离: %1, 新距离: %2")
                                           .arg(originalDistance, 0, 'f', 2)
                                           .arg(scale * originalDistance, 0, 'f', 2);
    } else {
        mainCamera->SetOrthographicSize(scale * originalOrthographicSize);
        if (showDebugInfo)
            qCInfo(lcApp).noquote() << QStringLiteral(
                                           "[MainCameraAdapter] 正交相机 - 原始大小: %1, 新大小: %2")
                                           .arg(originalOrthographicSize, 0, 'f', 2)
                                           .arg(scale * originalOrthographicSize, 0, 'f', 2);
    }
}

void MainCameraAdapter::ResetToOriginal() {
    if (!mainCamera)
        return;
    if (isPerspective) {
        mainCamera->SetDepth(-originalDistance);
        // Adapting never touches the field of view, so this undoes changes made elsewhere since
        // Awake.
        mainCamera->SetFieldOfView(originalFOV);
    } else {
        mainCamera->SetOrthographicSize(originalOrthographicSize);
    }
}

// Adapts at once, even when autoAdapt is off.
void MainCameraAdapter::SetTargetWidth(double width) {
    targetWidth = width;
    AdaptToScreen();
}

void MainCameraAdapter::SetAutoAdapt(bool enable) {
    autoAdapt = enable;
    if (enable)
        AdaptToScreen();
    else
        ResetToOriginal();
}

QString MainCameraAdapter::GetScreenInfo() const {
    const QSizeF screen = mainCamera ? mainCamera->ScreenSize() : QSizeF(1080, 1920);
    return QStringLiteral("屏幕: %1x%2 | 目标宽度: %3 | 比例: %4")
        .arg(screen.width())
        .arg(screen.height())
        .arg(targetWidth)
        .arg(targetWidth / screen.width(), 0, 'f', 2);
}
