#pragma once
#include "host/Component.h"
#include "ui/GroupAlpha.h"
#include <QPointer>

/// A full-screen black cover that fades out linearly over `fadeInDuration` seconds of real
/// time when the scene starts, holding back input until it is gone.
class SceneEntryFadeIn : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::GroupAlpha* coverGroup MEMBER coverGroup NOTIFY changed)
    Q_PROPERTY(double fadeInDuration MEMBER fadeInDuration NOTIFY changed)

public:
    explicit SceneEntryFadeIn(QObject* parent = nullptr);
    void Awake() override;
    void Start() override;

    QPointer<Ui::GroupAlpha> coverGroup;
    double fadeInDuration = 0.5;

Q_SIGNALS:
    void changed();

private:
    Host::Sequence Fade();
};
