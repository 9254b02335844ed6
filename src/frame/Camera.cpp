/*
 * Turns camera settings into the scale of the interface stage. Attach follows the window the
 * camera's item is in and, for the main camera, gives the stage a rule that divides the window
 * height by VisibleHeight. The setters store their value and go through Refit, which has the stage
 * fit itself again before changed is emitted.
 */
#include "frame/Camera.h"
#include "host/Engine.h"
#include "host/Stage.h"
#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>
#include <numbers>

Camera::Camera(QObject* parent)
    : Host::Component(parent) {}

Camera* Camera::Main() {
    Host::Engine* engine = Host::Engine::Current();
    return engine ? engine->FindObjectOfType<Camera>() : nullptr;
}

QSizeF Camera::ScreenSize() const {
    const QQuickWindow* window = Item() ? Item()->window() : nullptr;
    if (!window || window->width() <= 0 || window->height() <= 0)
        return {Host::Stage::WIDTH, Host::Stage::HEIGHT};
    return QSizeF(window->width(), window->height());
}

double Camera::VisibleHeight() const {
    if (orthographic)
        return Host::Stage::HEIGHT * orthographicSize / REFERENCE_SIZE;
    // Dividing by 360 halves the angle while converting it to radians. At the reference field of
    // view a depth of -20 shows twice the stage height.
    auto halfTan = [](double degrees) { return std::tan(degrees * std::numbers::pi / 360.0); };
    return Host::Stage::HEIGHT * (std::abs(depth) * halfTan(fieldOfView)) /
           (REFERENCE_DEPTH * halfTan(REFERENCE_FOV));
}

void Camera::Awake() {
    // The object may wake before it is shown in a window: hook up once it is.
    if (QQuickItem* item = Item())
        connect(item, &QQuickItem::windowChanged, this, [this](QQuickWindow* w) { Attach(w); });
    Attach(Item() ? Item()->window() : nullptr);
}

void Camera::Attach(QQuickWindow* window) {
    // Hooks on a previous window go first, or its size changes would still be reported as this
    // camera's.
    disconnect(windowHooks[0]);
    disconnect(windowHooks[1]);
    if (!window)
        return;
    windowHooks[0] = connect(window, &QQuickWindow::widthChanged, this, &Camera::screenResized);
    windowHooks[1] = connect(window, &QQuickWindow::heightChanged, this, &Camera::screenResized);
    if (Main() != this)
        return;
    if (Host::Stage* stage = Host::Stage::Of(Item())) {
        drivesStage = true;
        // The rule may be run after the camera is gone; the guarded pointer then makes it return
        // 0.
        QPointer<Camera> self = this;
        stage->SetScaleRule([self](QSizeF size) {
            const double visible = self ? self->VisibleHeight() : 0;
            return visible > 0 ? size.height() / visible : 0;
        });
    }
    Q_EMIT screenResized();
}

void Camera::OnDestroy() {
    // Only a camera that installed the rule removes it, so that destroying another one leaves the
    // main camera's scaling in place.
    if (!drivesStage)
        return;
    drivesStage = false;
    if (Host::Stage* stage = Host::Stage::Of(Item()))
        stage->SetScaleRule({});
}

void Camera::Refit() {
    if (drivesStage)
        if (Host::Stage* stage = Host::Stage::Of(Item()))
            stage->Fit();
    Q_EMIT changed();
}

void Camera::SetOrthographic(bool on) {
    orthographic = on;
    Refit();
}

void Camera::SetOrthographicSize(double size) {
    orthographicSize = size;
    Refit();
}

void Camera::SetFieldOfView(double degrees) {
    fieldOfView = degrees;
    Refit();
}

void Camera::SetDepth(double z) {
    depth = z;
    Refit();
}
