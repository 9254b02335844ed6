/*
 * Fades a star's sprite along a sine, changing only the alpha of its first colour.
 */
#include "sky/StarTwinkle.h"
#include "sky/SkyWorld.h"
#include "ui/Sprite.h"
#include <QQuickItem>
#include <algorithm>
#include <cmath>
#include <numbers>

void StarTwinkle::OnEnable() {
    if (!seen && Item()) {
        // Captured once: on a later enable the sprite may still carry a faded alpha.
        seen = true;
        sprite = Item()->findChild<Ui::Sprite*>();
        if (sprite)
            startColor = sprite->Color();
    }
    twinkleTimer = SkyWorld::Within({0, 2 * std::numbers::pi});
}

double StarTwinkle::AlphaAt(double t) {
    // At t = 0 alpha is 0.3; at 3π/2 the raw -0.4 becomes 0.
    return std::clamp(0.3 + 0.7 * std::sin(t), 0.0, 1.0);
}

void StarTwinkle::UpdateTwinkle(double dt) {
    if (!sprite)
        return;
    twinkleTimer += float(dt * twinkleSpeed);
    QColor c = startColor;
    c.setAlphaF(float(AlphaAt(twinkleTimer)));
    sprite->SetColor(c);
}
