/*
 * Records the item's resting pose once at start and redraws it on each due frame as that pose plus
 * sines of the clock, so no error builds up from frame to frame.
 */
#include "character/FloatJitter.h"
#include "character/IdleMotion.h"
#include "host/Engine.h"
#include <algorithm>
#include <cmath>

void FloatJitter::Start() {
    // The ranges the scene may use.
    amplitudeX = std::clamp(amplitudeX, 0.0, 100.0);
    amplitudeY = std::clamp(amplitudeY, 0.0, 100.0);
    speed = std::clamp(speed, 0.1, 5.0);
    rotationAngle = std::clamp(rotationAngle, 0.0, 10.0);
    rotationSpeed = std::clamp(rotationSpeed, 0.1, 3.0);
    scaleAmount = std::clamp(scaleAmount, 0.01, 0.1);
    scaleSpeed = std::clamp(scaleSpeed, 0.5, 3.0);
    randomOffset = Host()->Random().Range(0.0f, 100.0f);
    if (QQuickItem* item = Item()) {
        originPos = item->position();
        originRot = item->rotation();
        originScale = item->scale();
    }
}

void FloatJitter::Update() {
    QQuickItem* item = Item();
    const double t = Host()->Clock().Time();
    if (!item || !IdleMotion::Due(t, lastFrame))
        return;
    // The phase that position, rotation and scale share: at speed 1 and an offset of 40, two
    // seconds in gives u = 42.
    const double u = t * speed + randomOffset;
    // The factor 0.8 gives the two axes different periods, so the path is not one straight
    // diagonal.
    IdleMotion::PlaceAt(item, originPos, {amplitudeX * std::sin(u), amplitudeY * std::sin(0.8 * u)});
    if (enableRotation) {
        const double angle = rotationAngle * std::sin(randomOffset + u * rotationSpeed * 0.5);
        item->setRotation(originRot + IdleMotion::ToItemRotation(angle));
    }
    if (enableScale)
        item->setScale(originScale * (1 + scaleAmount * std::sin(u * scaleSpeed + randomOffset)));
}
