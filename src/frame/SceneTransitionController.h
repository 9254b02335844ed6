#pragma once
#include "host/Component.h"
#include "ui/GroupAlpha.h"
#include "ui/Label.h"
#include <QPointer>

/// One per scene: fades the screen to its black cover over `fadeOutDuration` seconds (real
/// time) behind the caption `loadingBaseText`, which gains a dot every `dotInterval` up to
/// `maxDots` and starts over, and after the longer of the fade and `loadingDuration` opens
/// the other scene. Requests during a transition are ignored. Without a cover the scene opens
/// at the next frame. Later copies in the same scene destroy their object.
class SceneTransitionController : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::GroupAlpha* coverGroup MEMBER coverGroup NOTIFY changed)
    Q_PROPERTY(double fadeOutDuration MEMBER fadeOutDuration NOTIFY changed)
    Q_PROPERTY(Ui::Label* loadingText MEMBER loadingText NOTIFY changed)
    Q_PROPERTY(QString loadingBaseText MEMBER loadingBaseText NOTIFY changed)
    Q_PROPERTY(double loadingDuration MEMBER loadingDuration NOTIFY changed)
    Q_PROPERTY(int maxDots MEMBER maxDots NOTIFY changed)
    Q_PROPERTY(double dotInterval MEMBER dotInterval NOTIFY changed)
    Q_PROPERTY(bool transitioning READ IsTransitioning NOTIFY changed)

public:
    explicit SceneTransitionController(QObject* parent = nullptr);

    /// The controller of the current scene, or nothing.
    static SceneTransitionController* Instance();
    Q_INVOKABLE void FadeToScene(const QString& sceneName);
    bool IsTransitioning() const { return isTransitioning; }

    void Awake() override;
    void OnDestroy() override;

    QPointer<Ui::GroupAlpha> coverGroup;
    double fadeOutDuration = 0.5;
    QPointer<Ui::Label> loadingText;
    QString loadingBaseText = QStringLiteral("Loading");
    double loadingDuration = 1;
    int maxDots = 3;
    double dotInterval = 0.3;

Q_SIGNALS:
    void changed();

private:
    Host::Sequence Transition(QString sceneName);
    bool isTransitioning = false;
};

/// Opens another scene through the current controller (or at the next frame without one).
Host::Sequence OpenSceneNextFrame(QString sceneName);
