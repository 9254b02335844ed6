/*
 * Keeps the displayed sky in step with the clock as a small state machine. Start builds the pools
 * and shows the present period; Update gathers frame time into steps, and Step moves the scenery,
 * then either advances a running transition or counts towards the next clock check. CheckTime or a
 * forced change enters StartTransition, AdvanceTransition blends, and a completing method commits
 * the next period and clears the transition through EndTransition. currentTimeConfig must be set
 * before MatchCounts, which reads its counts from it.
 */
#include "sky/DynamicSky.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "sky/SkyPeriods.h"
#include <QQuickItem>
#include <cmath>
#include <numbers>

namespace {

// The item may be a sprite itself or hold one anywhere below it; null means there is nothing to
// tint or fade.
Ui::Sprite* SpriteOf(QQuickItem* item) {
    if (!item)
        return nullptr;
    if (auto* s = qobject_cast<Ui::Sprite*>(item))
        return s;
    return item->findChild<Ui::Sprite*>();
}

QColor Lerp(const QColor& a, const QColor& b, float f) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * f, a.greenF() + (b.greenF() - a.greenF()) * f,
                            a.blueF() + (b.blueF() - a.blueF()) * f,
                            a.alphaF() + (b.alphaF() - a.alphaF()) * f);
}

void SetActive(Host::SceneObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

} // namespace

DynamicSky::DynamicSky(QObject* parent)
    : Host::Component(parent) {}

QColor DynamicSky::TintStep(const QColor& c) {
    // A channel of 0.51 gives 32.64, rounds to 33 and comes out as 33/64, about 0.516.
    const auto step = [](float x) { return std::round(std::clamp(x, 0.0f, 1.0f) * TINT_STEPS) / TINT_STEPS; };
    return QColor::fromRgbF(step(c.redF()), step(c.greenF()), step(c.blueF()), step(c.alphaF()));
}

TimeOfDayConfig* DynamicSky::GetTimeConfigByName(const QString& timeName) const {
    for (TimeOfDayConfig* c : timeConfigs)
        if (c && c->timeName == timeName)
            return c;
    return nullptr;
}

// Null when no period covers the local time; Start and CheckTime then leave the sky as it is.
TimeOfDayConfig* DynamicSky::PeriodNow() const {
    const int i = SkyPeriods::IndexAt(timeConfigs, Host()->Clock().Now().time());
    return i < 0 ? nullptr : timeConfigs[i];
}

Host::SceneObject* DynamicSky::SkyObjectFor(const TimeOfDayConfig* config) const {
    // The order here must match the indexes that SkyPeriods::SkyObjectIndex returns.
    const QPointer<Host::SceneObject> objects[] = {morningObj, noonObj, duskObj, nightObj};
    return config ? objects[SkyPeriods::SkyObjectIndex(config->timeName)].data() : nullptr;
}

Host::SceneObject* DynamicSky::FadeLayerFor(const Host::SceneObject* sky) const {
    if (!sky)
        return nullptr;
    if (sky == morningObj)
        return nextMorningObj;
    if (sky == noonObj)
        return nextNoonObj;
    if (sky == duskObj)
        return nextDuskObj;
    // A sky object that matched none of the three above is taken for the night one.
    return nextNightObj;
}

void DynamicSky::Start() {
    if (timeConfigs.isEmpty())
        timeConfigs = SkyPeriods::MakeBuiltIn(this);
    timeConfigs.removeAll(nullptr);
    // Missing pieces of the scene are said once here; every use skips them.
    const std::pair<const char*, Host::SceneObject*> objects[] = {{"morningObj", morningObj},
                                                                  {"noonObj", noonObj},
                                                                  {"duskObj", duskObj},
                                                                  {"nightObj", nightObj},
                                                                  {"nextMorningObj", nextMorningObj},
                                                                  {"nextNoonObj", nextNoonObj},
                                                                  {"nextDuskObj", nextDuskObj},
                                                                  {"nextNightObj", nextNightObj}};
    for (const auto& [name, object] : objects)
        if (!object)
            qCWarning(lcApp).noquote() << QStringLiteral("[DynamicSky] 天空对象 %1 未设置，已跳过").arg(name);
    if (!skyRenderer)
        qCWarning(lcApp) << "[DynamicSky] 主天空的 skyRenderer 未设置";

    // The pools must be filled before MatchCounts below draws from them.
    MakePools();
    for (QQuickItem* cloud : std::as_const(clouds)) {
        // A null cloud still gets an entry, so that one index fits the clouds, start positions and
        // time offsets alike.
        cloudStartPositions.append(cloud ? cloud->position() : QPointF());
        cloudTimeOffsets.append(Host()->Random().Range(0.0f, float(2 * std::numbers::pi)));
    }
    for (const auto& [name, object] : objects)
        SetActive(object, false);
    currentTimeConfig = PeriodNow();
    if (!currentTimeConfig)
        return;
    ShowSkySprite(currentTimeConfig);
    currentSkyObj = SkyObjectFor(currentTimeConfig);
    SetActive(currentSkyObj, true);
    // Current and target start equal, so the first period appears without a blend.
    currentWindowColor = targetWindowColor = currentTimeConfig->windowColor;
    // No pooled cloud is active yet; PrepareCloud colours them when MatchCounts takes them out.
    TintClouds(currentTimeConfig->cloudColor, false);
    ApplyWindowColor();
    MatchCounts();
    Q_EMIT periodChanged();
}

void DynamicSky::ShowSkySprite(const TimeOfDayConfig* config) {
    if (!skyRenderer)
        return;
    if (config->skySprite.isEmpty()) {
        qCWarning(lcApp).noquote() << QStringLiteral("时间段 ") + config->timeName +
                                          QStringLiteral(" 的 skySprite 未设置！");
        return;
    }
    skyRenderer->SetSource(config->skySprite);
}

void DynamicSky::Update() {
    pendingDt += Host()->Clock().DeltaTime();
    // At 30 steps a second and 60 frames a second, the first 1/60 s is held back and the second
    // frame makes the step. The small tolerance stops a rounding error from delaying that step by
    // a frame. A frameRate of 0 or less steps on each frame.
    if (frameRate > 0 && pendingDt < 1 / frameRate - 1e-9)
        return;
    // The whole gathered time goes into one step, so a slow frame loses no motion.
    const double dt = pendingDt;
    pendingDt = 0;
    Step(dt);
}

void DynamicSky::Step(double dt) {
    FloatSceneClouds();
    MoveClouds(dt);
    MoveBirds(dt);
    TwinkleStars(dt);
    SpawnStep(dt);
    // The clock is not checked during a transition, and timeCheckTimer stands still until it ends.
    if (isTransitioning) {
        AdvanceTransition(dt);
        return;
    }
    timeCheckTimer += float(dt);
    if (timeCheckTimer >= timeCheckInterval) {
        timeCheckTimer = 0;
        CheckTime();
    }
}

void DynamicSky::FloatSceneClouds() {
    const double t = Host()->Clock().Time();
    // Clouds added to the list after Start have no stored position and are left alone.
    for (qsizetype i = 0; i < clouds.size() && i < cloudStartPositions.size(); ++i) {
        if (!clouds[i])
            continue;
        // The position is worked out from the start point and the clock, not added up, so rounding
        // cannot make a cloud drift. The path is a circle of cloudFloatRange sky units; at the
        // default speed of 0.5 a round takes 2π / 0.5, about 12.6 s.
        const double phase = (t + cloudTimeOffsets[i]) * cloudFloatSpeed;
        const double r = cloudFloatRange * worldUnit;
        clouds[i]->setPosition(cloudStartPositions[i] + QPointF(r * std::sin(phase), -r * std::cos(phase)));
    }
}

void DynamicSky::CheckTime() {
    if (isTransitioning)
        return;
    TimeOfDayConfig* now = PeriodNow();
    // Two periods can share a sky object, so the period itself is compared as well.
    if (now && (SkyObjectFor(now) != currentSkyObj || now != currentTimeConfig))
        StartTransition(SkyObjectFor(now), now);
}

void DynamicSky::StartTransition(Host::SceneObject* target, TimeOfDayConfig* config) {
    if (!config || (target == currentSkyObj && config == currentTimeConfig))
        return;
    // Hides a fade layer left over from an earlier change before the pointer is replaced.
    SetActive(currentNextSkyObj, false);
    currentNextSkyObj = FadeLayerFor(target);
    if (currentNextSkyObj) {
        if (Ui::Sprite* fade = SpriteOf(currentNextSkyObj)) {
            if (config->skySprite.isEmpty())
                qCWarning(lcApp).noquote() << QStringLiteral("时间段 ") + config->timeName +
                                                  QStringLiteral(" 的 skySprite 未设置！");
            else
                fade->SetSource(config->skySprite);
            // The layer is made fully transparent before it is switched on, so the new picture
            // does not flash up at full strength.
            fade->SetColor(QColor::fromRgbF(1, 1, 1, 0));
            currentNextSkyObj->setZ(-20);
            currentNextSkyObj->SetActive(true);
        } else {
            qCWarning(lcApp).noquote() << QStringLiteral("渐变天空对象 ") + currentNextSkyObj->objectName() +
                                              QStringLiteral(" 没有图片渲染器，切换不带渐变");
        }
    }
    nextTargetSkyObj = target;
    nextTimeConfig = config;
    targetWindowColor = config->windowColor;
    // Set even without a usable fade layer: the window tint still blends and the new period is
    // still committed at the end.
    isTransitioning = true;
    transitionTimer = 0;
    Q_EMIT periodChanged();
}

void DynamicSky::AdvanceTransition(double dt) {
    transitionTimer += float(dt);
    // A duration of 0 or less completes the change on its first step.
    const float f = transitionDuration > 0 ? transitionTimer / transitionDuration : 1;
    if (f >= 1)
        return CompleteTransition();
    if (Ui::Sprite* fade = SpriteOf(currentNextSkyObj))
        fade->SetColor(QColor::fromRgbF(1, 1, 1, f));
    // The blend starts from the colour already reached, not from the old period's, so the tint
    // runs ahead of the fade: after steps at f = 0.1 and 0.2 it has covered 1 - 0.9 * 0.8 = 0.28
    // of the way.
    currentWindowColor = Lerp(currentWindowColor, targetWindowColor, std::clamp(f, 0.0f, 1.0f));
    ApplyWindowColor();
}

void DynamicSky::CompleteTransition() {
    // The main renderer takes the new picture before the fade layer goes, so hiding the layer
    // uncovers the same picture.
    if (nextTimeConfig)
        ShowSkySprite(nextTimeConfig);
    // Off before on: if both periods share one sky object, the reverse order would leave it
    // hidden.
    SetActive(currentSkyObj, false);
    SetActive(nextTargetSkyObj, true);
    currentSkyObj = nextTargetSkyObj;
    SetActive(currentNextSkyObj, false);
    if (nextTimeConfig) {
        currentTimeConfig = nextTimeConfig;
        // Clouds already in flight are recoloured here; those that MatchCounts adds take the
        // colour from currentTimeConfig.
        TintClouds(currentTimeConfig->cloudColor, true);
    }
    currentWindowColor = targetWindowColor;
    ApplyWindowColor();
    MatchCounts();
    EndTransition();
}

// Jumps to the end of a running change, so that the next StartTransition compares its target with
// a settled sky. An empty skySprite keeps the pictures as they are, here without a warning.
void DynamicSky::CompleteTransitionNow() {
    if (nextTimeConfig && !nextTimeConfig->skySprite.isEmpty()) {
        if (Ui::Sprite* fade = SpriteOf(currentNextSkyObj))
            fade->SetSource(nextTimeConfig->skySprite);
        if (skyRenderer)
            skyRenderer->SetSource(nextTimeConfig->skySprite);
    }
    SetActive(currentSkyObj, false);
    SetActive(nextTargetSkyObj, true);
    currentSkyObj = nextTargetSkyObj;
    SetActive(currentNextSkyObj, false);
    currentWindowColor = targetWindowColor;
    ApplyWindowColor();
    if (nextTimeConfig)
        currentTimeConfig = nextTimeConfig;
    MatchCounts();
    EndTransition();
}

// Clears the transition state last, since both completing methods read the next period and sky
// object until then. The signal lets bindings on `transitioning` see the end.
void DynamicSky::EndTransition() {
    isTransitioning = false;
    transitionTimer = 0;
    nextTargetSkyObj = nullptr;
    currentNextSkyObj = nullptr;
    nextTimeConfig = nullptr;
    Q_EMIT periodChanged();
}

void DynamicSky::ApplyWindowColor() {
    const QColor tint = TintStep(currentWindowColor);
    for (Ui::Sprite* window : std::as_const(windows))
        if (window)
            window->SetColor(tint);
}

void DynamicSky::TintClouds(const QColor& color, bool pooledToo) {
    for (QQuickItem* cloud : std::as_const(clouds))
        if (Ui::Sprite* s = SpriteOf(cloud))
            s->SetColor(color);
    if (pooledToo)
        for (const auto& cloud : std::as_const(activeClouds))
            if (Ui::Sprite* s = SpriteOf(cloud))
                s->SetColor(color);
}

void DynamicSky::ForceSetTimeConfig(TimeOfDayConfig* config) {
    if (!config)
        return;
    currentTimeConfig = config;
    if (skyRenderer && !config->skySprite.isEmpty())
        skyRenderer->SetSource(config->skySprite);
    TintClouds(config->cloudColor, false);
    currentWindowColor = targetWindowColor = config->windowColor;
    ApplyWindowColor();
    MatchCounts();
    Q_EMIT periodChanged();
}

void DynamicSky::ForceSetTimeConfigWithTransition(TimeOfDayConfig* config) {
    if (!config)
        return;
    // A running change is landed first, because StartTransition overwrites the pending target. If
    // it lands on the requested period, StartTransition returns without a second fade.
    if (isTransitioning)
        CompleteTransitionNow();
    StartTransition(SkyObjectFor(config), config);
    qCInfo(lcApp).noquote() << QStringLiteral("切换到时间段: ") + config->timeName +
                                   QStringLiteral(" (带过渡效果)");
}
