/*
 * Steps a cloud along x in sky units and wraps it, so one pooled cloud returns looking like
 * another.
 */
#include "sky/CloudMovement.h"
#include "sky/SkyWorld.h"
#include <QQuickItem>

void CloudMovement::UpdateMovement(double dt, double unit) {
    QQuickItem* cloud = Item();
    if (!cloud)
        return;
    QVector2D p = SkyWorld::Position(cloud, unit);
    p.setX(p.x() + float(speed * dt));
    // With the default range, passing 10 wraps to -10.
    if (p.x() > boundaryX.y() + 2) {
        p = QVector2D(float(boundaryX.x() - 2), SkyWorld::Within(boundaryY));
        cloud->setScale(SkyWorld::Within(scaleRange));
    }
    SkyWorld::SetPosition(cloud, p, unit);
}
