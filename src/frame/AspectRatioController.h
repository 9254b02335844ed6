#pragma once
#include "frame/Camera.h"
#include <QPointer>

/// Fits the camera to portrait screens against the 9:16 reference: a screen narrower than
/// 9:16 gets a larger orthographic size, so that the full reference width shows, within
/// `minOrthographicSize` and `maxOrthographicSize`. It fits when it wakes and again whenever
/// the window is resized.
class AspectRatioController : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Camera* mainCamera MEMBER mainCamera NOTIFY changed)
    Q_PROPERTY(double defaultOrthographicSize MEMBER defaultOrthographicSize NOTIFY changed)
    Q_PROPERTY(double minOrthographicSize MEMBER minOrthographicSize NOTIFY changed)
    Q_PROPERTY(double maxOrthographicSize MEMBER maxOrthographicSize NOTIFY changed)

public:
    static constexpr double TARGET_ASPECT_RATIO = 0.5625;

    explicit AspectRatioController(QObject* parent = nullptr);

    /// The orthographic size for a screen of `width` × `height` pixels.
    double SizeFor(double width, double height) const;
    void Fit();

    void Awake() override;

    QPointer<Camera> mainCamera;
    double defaultOrthographicSize = 5, minOrthographicSize = 4.5, maxOrthographicSize = 6;

Q_SIGNALS:
    void changed();
};
