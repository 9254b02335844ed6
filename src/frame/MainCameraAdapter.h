#pragma once
#include "frame/Camera.h"
#include <QPointer>

/// Scales the camera by the screen's pixel width against `targetWidth`: the framing it had
/// when it woke holds at that width; a narrower screen gets a proportionally larger
/// orthographic size (or a farther perspective camera).
class MainCameraAdapter : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double targetWidth MEMBER targetWidth NOTIFY changed)
    Q_PROPERTY(bool autoAdapt MEMBER autoAdapt NOTIFY changed)
    Q_PROPERTY(bool showDebugInfo MEMBER showDebugInfo NOTIFY changed)

public:
    explicit MainCameraAdapter(QObject* parent = nullptr);

    Q_INVOKABLE void AdaptToScreen();
    Q_INVOKABLE void ResetToOriginal();
    void SetTargetWidth(double width);
    void SetAutoAdapt(bool enable);
    QString GetScreenInfo() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    double targetWidth = 1080;
    bool autoAdapt = true;
    bool showDebugInfo = false;

Q_SIGNALS:
    void changed();

private:
    QPointer<Camera> mainCamera;
    double originalDistance = 0, originalFOV = 0, originalOrthographicSize = 0;
    bool isPerspective = false;
};
