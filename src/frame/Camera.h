#pragma once
#include "host/Component.h"
#include <QSizeF>

class QQuickWindow;

/// The scene's camera: the stage's transform, described as a camera. An orthographic camera
/// of `REFERENCE_SIZE` (half the visible height, in world units) shows the 1920 units of
/// the interface over the window's height; a larger size shows more and draws smaller. A
/// perspective camera shows the same at depth `REFERENCE_DEPTH` with a 60° field of view and
/// more the farther it stands. The main camera (the first one awake) is the stage's scaling
/// rule while it lives.
class Camera : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool orthographic MEMBER orthographic WRITE SetOrthographic NOTIFY changed)
    Q_PROPERTY(double orthographicSize READ OrthographicSize WRITE SetOrthographicSize NOTIFY changed)
    Q_PROPERTY(double fieldOfView READ FieldOfView WRITE SetFieldOfView NOTIFY changed)
    Q_PROPERTY(double depth READ Depth WRITE SetDepth NOTIFY changed)

public:
    static constexpr double REFERENCE_SIZE = 5, REFERENCE_DEPTH = 10, REFERENCE_FOV = 60;

    explicit Camera(QObject* parent = nullptr);

    /// The main camera of the current engine, or nothing.
    static Camera* Main();
    /// The window's size in pixels, or the interface's when the camera is in none.
    QSizeF ScreenSize() const;
    /// Interface units visible over the window's height.
    double VisibleHeight() const;

    bool IsOrthographic() const { return orthographic; }
    void SetOrthographic(bool on);
    double OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(double size);
    double FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(double degrees);
    /// The z of the camera's object; it looks toward +z from below 0.
    double Depth() const { return depth; }
    void SetDepth(double z);

    void Awake() override;
    void OnDestroy() override;

Q_SIGNALS:
    void changed();
    void screenResized();

private:
    void Attach(QQuickWindow* window);
    void Refit();
    QMetaObject::Connection windowHooks[2];
    bool orthographic = true;
    double orthographicSize = REFERENCE_SIZE, fieldOfView = REFERENCE_FOV, depth = -REFERENCE_DEPTH;
    bool drivesStage = false;
};
