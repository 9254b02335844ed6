#pragma once
#include "host/Component.h"
#include "host/SceneObject.h"
#include "sky/TimeOfDayConfig.h"
#include "ui/Sprite.h"
#include <QPointF>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>
#include <deque>

/// The sky behind the window pane. It shows the period of the day that the local time falls
/// in, looks at the clock every `timeCheckInterval` seconds and, when the period has changed,
/// cross-fades to the new sky over `transitionDuration`: the new picture fades in on the
/// period's fade layer while the window tint moves to the new colour. Clouds, birds and stars
/// come from pools made once at start from the three templates and are moved by the sky, as
/// ambient motion at `frameRate` steps a second.
///
/// Positions of the pooled elements are in sky units of `worldUnit` interface units each,
/// about the origin of `dynamicElementsParent` (the middle of the pane), y upwards; birds
/// leave when more than 15 units from it across or 8 up or down. A missing sky object or fade
/// layer is logged once at start and skipped wherever it is used. Window tints move in steps
/// of 1/`TINT_STEPS`, so that the few tints of a change are drawn once and reused.
class DynamicSky : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<TimeOfDayConfig> timeConfigs READ TimeConfigs)
    Q_PROPERTY(Ui::Sprite* skyRenderer MEMBER skyRenderer NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* morningObj MEMBER morningObj NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* noonObj MEMBER noonObj NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* duskObj MEMBER duskObj NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* nightObj MEMBER nightObj NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* nextMorningObj MEMBER nextMorningObj NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* nextNoonObj MEMBER nextNoonObj NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* nextDuskObj MEMBER nextDuskObj NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* nextNightObj MEMBER nextNightObj NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<QQuickItem> clouds READ Clouds)
    Q_PROPERTY(float cloudFloatSpeed MEMBER cloudFloatSpeed NOTIFY changed)
    Q_PROPERTY(float cloudFloatRange MEMBER cloudFloatRange NOTIFY changed)
    Q_PROPERTY(QPointF cloudScaleRange MEMBER cloudScaleRange NOTIFY changed)
    Q_PROPERTY(QPointF cloudBoundaryX MEMBER cloudBoundaryX NOTIFY changed)
    Q_PROPERTY(QPointF cloudBoundaryY MEMBER cloudBoundaryY NOTIFY changed)
    Q_PROPERTY(QPointF birdBoundaryX MEMBER birdBoundaryX NOTIFY changed)
    Q_PROPERTY(QPointF birdBoundaryY MEMBER birdBoundaryY NOTIFY changed)
    Q_PROPERTY(float birdInitialScale MEMBER birdInitialScale NOTIFY changed)
    Q_PROPERTY(float birdSpawnInterval MEMBER birdSpawnInterval NOTIFY changed)
    Q_PROPERTY(QPointF starBoundaryX MEMBER starBoundaryX NOTIFY changed)
    Q_PROPERTY(QPointF starBoundaryY MEMBER starBoundaryY NOTIFY changed)
    Q_PROPERTY(QPointF starScaleRange MEMBER starScaleRange NOTIFY changed)
    Q_PROPERTY(QQmlComponent* cloudTemplate MEMBER cloudTemplate NOTIFY changed)
    Q_PROPERTY(QQmlComponent* birdTemplate MEMBER birdTemplate NOTIFY changed)
    Q_PROPERTY(QQmlComponent* starTemplate MEMBER starTemplate NOTIFY changed)
    Q_PROPERTY(QQuickItem* dynamicElementsParent MEMBER dynamicElementsParent NOTIFY changed)
    Q_PROPERTY(float transitionDuration MEMBER transitionDuration NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<Ui::Sprite> windows READ Windows)
    Q_PROPERTY(float timeCheckInterval MEMBER timeCheckInterval NOTIFY changed)
    Q_PROPERTY(double worldUnit MEMBER worldUnit NOTIFY changed)
    Q_PROPERTY(double frameRate MEMBER frameRate NOTIFY changed)
    Q_PROPERTY(QString currentTimeName READ CurrentTimeName NOTIFY periodChanged)
    Q_PROPERTY(bool transitioning READ IsTransitioning NOTIFY periodChanged)
    Q_PROPERTY(QColor currentWindowColor READ CurrentWindowColor NOTIFY periodChanged)

public:
    static constexpr int CLOUD_POOL = 10, BIRD_POOL = 5, STAR_POOL = 20;
    static constexpr int TINT_STEPS = 64;
    static constexpr float BIRD_LIMIT_X = 15, BIRD_LIMIT_Y = 8;

    explicit DynamicSky(QObject* parent = nullptr);

    Q_INVOKABLE QList<TimeOfDayConfig*> GetAllTimeConfigs() const { return timeConfigs; }
    Q_INVOKABLE TimeOfDayConfig* GetTimeConfigByName(const QString& timeName) const;
    Q_INVOKABLE void ForceSetTimeConfig(TimeOfDayConfig* config);
    Q_INVOKABLE void ForceSetTimeConfigWithTransition(TimeOfDayConfig* config);

    QString CurrentTimeName() const { return currentTimeConfig ? currentTimeConfig->timeName : QString(); }
    bool IsTransitioning() const { return isTransitioning; }
    QColor CurrentWindowColor() const { return currentWindowColor; }
    TimeOfDayConfig* CurrentTimeConfig() const { return currentTimeConfig; }
    const QList<QPointer<QQuickItem>>& ActiveClouds() const { return activeClouds; }
    const QList<QPointer<QQuickItem>>& ActiveBirds() const { return activeBirds; }
    const QList<QPointer<QQuickItem>>& ActiveStars() const { return activeStars; }
    /// One step of the sky of `dt` scaled seconds (what each frame step does).
    void Step(double dt);
    /// Takes `count` birds from the pool and sends them off, as a spawn does.
    void SpawnBirds(int count);
    /// The window tint actually applied for `color`: each channel rounded to a tint step.
    static QColor TintStep(const QColor& color);

    QList<TimeOfDayConfig*> timeConfigs;
    QPointer<Ui::Sprite> skyRenderer;
    QPointer<Host::SceneObject> morningObj, noonObj, duskObj, nightObj;
    QPointer<Host::SceneObject> nextMorningObj, nextNoonObj, nextDuskObj, nextNightObj;
    QList<QQuickItem*> clouds;
    float cloudFloatSpeed = 0.5f, cloudFloatRange = 0.3f;
    QPointF cloudScaleRange{0.5, 1.5};
    QPointF cloudBoundaryX{-8, 8}, cloudBoundaryY{-4, 4};
    QPointF birdBoundaryX{-12, 12}, birdBoundaryY{-2, 4};
    float birdInitialScale = 0.7f;
    float birdSpawnInterval = 8;
    QPointF starBoundaryX{-8, 8}, starBoundaryY{-3, 3};
    QPointF starScaleRange{0.1, 0.3};
    QPointer<QQmlComponent> cloudTemplate, birdTemplate, starTemplate;
    QPointer<QQuickItem> dynamicElementsParent;
    float transitionDuration = 2;
    QList<Ui::Sprite*> windows;
    float timeCheckInterval = 60;
    double worldUnit = 1;
    double frameRate = 30;

Q_SIGNALS:
    void changed();
    void periodChanged();

protected:
    void Start() override;
    void Update() override;

private:
    using Pool = std::deque<QPointer<QQuickItem>>;
    using Active = QList<QPointer<QQuickItem>>;

    QQmlListProperty<TimeOfDayConfig> TimeConfigs() { return {this, &timeConfigs}; }
    QQmlListProperty<QQuickItem> Clouds() { return {this, &clouds}; }
    QQmlListProperty<Ui::Sprite> Windows() { return {this, &windows}; }

    // Periods and changes (DynamicSky.cpp).
    TimeOfDayConfig* PeriodNow() const;
    Host::SceneObject* SkyObjectFor(const TimeOfDayConfig* config) const;
    Host::SceneObject* FadeLayerFor(const Host::SceneObject* skyObject) const;
    void ShowSkySprite(const TimeOfDayConfig* config);
    void CheckTime();
    void StartTransition(Host::SceneObject* target, TimeOfDayConfig* config);
    void AdvanceTransition(double dt);
    void CompleteTransition();
    void CompleteTransitionNow();
    void EndTransition();
    void ApplyWindowColor();
    void TintClouds(const QColor& color, bool pooledToo);
    void FloatSceneClouds();

    // Pools (DynamicSkyPools.cpp).
    void MakePools();
    void FillPool(QQmlComponent* scenePiece, int count, Pool& pool);
    void MatchCounts();
    void MatchCount(Active& active, Pool& pool, int count, void (DynamicSky::*prepare)(QQuickItem*));
    static void ReturnToPool(QQuickItem* item, Pool& pool);
    static QQuickItem* TakeFromPool(Pool& pool);
    void PrepareCloud(QQuickItem* cloud);
    void PrepareBird(QQuickItem* bird);
    void PrepareStar(QQuickItem* star);
    void MoveClouds(double dt);
    void MoveBirds(double dt);
    void TwinkleStars(double dt);
    void SpawnStep(double dt);

    QList<QPointF> cloudStartPositions;
    QList<float> cloudTimeOffsets;
    QPointer<Host::SceneObject> currentSkyObj, nextTargetSkyObj, currentNextSkyObj;
    float timeCheckTimer = 0;
    bool isTransitioning = false;
    float transitionTimer = 0;
    float birdSpawnTimer = 0;
    QColor currentWindowColor = Qt::white, targetWindowColor = Qt::white;
    Active activeClouds, activeBirds, activeStars;
    Pool cloudPool, birdPool, starPool;
    QPointer<TimeOfDayConfig> currentTimeConfig, nextTimeConfig;
    double pendingDt = 0; // scaled time not yet stepped
};
