/*
 * Flies one bird in steps driven from outside. The setters store speed, heading and scale,
 * OnEnable picks a fresh wave, and UpdateMovement advances two clocks, one for the wave and one
 * for the shrinking, until the flight ends and the object is switched off.
 */
#include "sky/BirdMovement.h"
#include "host/Animator.h"
#include "host/SceneObject.h"
#include "sky/SkyWorld.h"
#include <QQuickItem>
#include <cmath>

void BirdMovement::OnEnable() {
    animator = GetComponent<Host::Animator>();
    if (initialScale > 0 && Item() && Item()->scale() != initialScale)
        Item()->setScale(initialScale);
    curveAmplitude = SkyWorld::Within({1, 3});
    curveFrequency = SkyWorld::Within({0.8, 1.5});
    // SetSpeed may have run before the animator was known, so the stored speed is passed on here.
    if (animator && baseSpeed > 0)
        animator->SetFloat(QStringLiteral("Speed"), baseSpeed);
}

void BirdMovement::SetSpeed(float speed) {
    baseSpeed = speed;
    if (animator)
        animator->SetFloat(QStringLiteral("Speed"), speed);
}

void BirdMovement::SetDirection(QVector2D d) {
    // A vector too short to normalise becomes zero; the bird then drifts on its wave alone.
    direction = d.length() < 0.00001f ? QVector2D() : d.normalized();
    Mirror(direction.x() > 0);
}

void BirdMovement::Mirror(bool right) {
    // The drawings face left: each child drawing is flipped about its own middle.
    if (!Item())
        return;
    for (QQuickItem* drawing : Item()->childItems())
        drawing->setProperty("mirror", right);
}

void BirdMovement::UpdateMovement(double dt, double unit) {
    QQuickItem* bird = Item();
    if (!bird)
        return;
    flightTime += float(dt);
    flightProgress += 0.3f * float(dt);
    // The pace swings between 0.7 and 1.3 times baseSpeed.
    const float speed = baseSpeed * (1 + 0.3f * std::sin(3 * flightTime));
    const QVector2D p = SkyWorld::Position(bird, unit);
    SkyWorld::SetPosition(
        bird,
        p + QVector2D(direction.x() * speed * float(dt),
                      direction.y() * speed * float(dt) +
                          curveAmplitude * std::sin(flightTime * curveFrequency) * float(dt)),
        unit);
    // Squaring makes the shrinking start slowly: from 0.7, half the progress gives 0.7 - 0.6 *
    // 0.25 = 0.55.
    const float scale =
        initialScale + (0.1f - initialScale) * std::min(flightProgress * flightProgress, 1.0f);
    bird->setScale(scale);
    if (scale <= 0.05f || flightProgress >= 1) {
        flightTime = 0;
        flightProgress = 0;
        bird->setScale(initialScale);
        if (auto* object = Owner())
            object->SetActive(false);
    }
}
