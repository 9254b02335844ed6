// The sky's pooled clouds, birds and stars: made once at start, then only switched on and
// off, placed and moved.
#include "host/Animator.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "sky/BirdMovement.h"
#include "sky/CloudMovement.h"
#include "sky/DynamicSky.h"
#include "sky/SkyWorld.h"
#include "sky/StarTwinkle.h"
#include <QQuickItem>

namespace {

// Reuses a component that is a direct child and adds one if there is none, so preparing the same
// pooled item again does not stack up components. Null when the item is not a SceneObject.
template <class T> T* Ensure(QQuickItem* item) {
    auto* object = qobject_cast<Host::SceneObject*>(item);
    if (!object)
        return nullptr;
    if (T* found = object->findChild<T*>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return object->AddComponent<T>();
}

// Items that are not scene objects are shown and hidden instead; null is ignored.
void SetActive(QQuickItem* item, bool active) {
    if (auto* object = qobject_cast<Host::SceneObject*>(item))
        object->SetActive(active);
    else if (item)
        item->setVisible(active);
}

// The item must not be null; callers test it first.
bool IsActive(const QQuickItem* item) {
    if (auto* object = qobject_cast<const Host::SceneObject*>(item))
        return object->IsActiveSelf();
    return item->isVisible();
}

} // namespace

void DynamicSky::MakePools() {
    // The parent has to exist before the pools are filled, as the new items are created under it.
    if (!dynamicElementsParent) {
        auto* made = new Host::SceneObject(Item());
        made->setObjectName(QStringLiteral("DynamicElements"));
        dynamicElementsParent = made;
    }
    FillPool(cloudTemplate, CLOUD_POOL, cloudPool);
    FillPool(birdTemplate, BIRD_POOL, birdPool);
    FillPool(starTemplate, STAR_POOL, starPool);
}

void DynamicSky::FillPool(QQmlComponent* scenePiece, int count, Pool& pool) {
    // Without a template the pool stays empty, and MatchCount and SpawnBirds simply get no items.
    if (!scenePiece)
        return;
    for (int i = 0; i < count; ++i)
        if (QQuickItem* made = Host()->Instantiate(scenePiece, dynamicElementsParent)) {
            // Items wait in the pool switched off; TakeFromPool switches them on.
            SetActive(made, false);
            pool.emplace_back(made);
        }
}

void DynamicSky::ReturnToPool(QQuickItem* item, Pool& pool) {
    SetActive(item, false);
    // Returned items join the back while TakeFromPool takes from the front, so the one idle
    // longest is reused first.
    pool.emplace_back(item);
}

QQuickItem* DynamicSky::TakeFromPool(Pool& pool) {
    while (!pool.empty()) {
        QPointer<QQuickItem> item = pool.front();
        pool.pop_front();
        // An item destroyed while it waited has left a null pointer, which is dropped and the next
        // one tried.
        if (item) {
            // The item comes back active but with the place and scale of its last use, so the
            // caller must prepare it.
            SetActive(item, true);
            return item;
        }
    }
    return nullptr;
}

void DynamicSky::MatchCounts() {
    if (!currentTimeConfig)
        return;
    MatchCount(activeClouds, cloudPool, currentTimeConfig->maxClouds, &DynamicSky::PrepareCloud);
    MatchCount(activeBirds, birdPool, currentTimeConfig->maxBirds, &DynamicSky::PrepareBird);
    MatchCount(activeStars, starPool, currentTimeConfig->maxStars, &DynamicSky::PrepareStar);
}

// Brings the active list to `count` by returning the newest items or taking more from the pool.
// The pool sets the upper limit: with 7 clouds active and 3 waiting, a count of 12 ends at 10.
void DynamicSky::MatchCount(Active& active, Pool& pool, int count, void (DynamicSky::*prepare)(QQuickItem*)) {
    active.removeAll(nullptr);
    // The lower bound of 0 matters: with a negative count the loop would go on to take from an
    // empty list.
    while (active.size() > std::max(count, 0))
        ReturnToPool(active.takeLast(), pool);
    while (active.size() < count) {
        QQuickItem* item = TakeFromPool(pool);
        if (!item)
            break;
        active.append(item);
        (this->*prepare)(item);
    }
}

void DynamicSky::PrepareCloud(QQuickItem* cloud) {
    // Clouds are placed across the whole area, so a new period does not begin with them queued at
    // one edge.
    SkyWorld::SetPosition(cloud, {SkyWorld::Within(cloudBoundaryX), SkyWorld::Within(cloudBoundaryY)},
                          worldUnit);
    cloud->setScale(SkyWorld::Within(cloudScaleRange));
    if (auto* movement = Ensure<CloudMovement>(cloud)) {
        movement->SetSpeed(currentTimeConfig ? currentTimeConfig->cloudSpeed : 0);
        movement->SetScaleRange(cloudScaleRange);
        movement->SetBoundaries(cloudBoundaryX, cloudBoundaryY);
    }
    if (auto* sprite = cloud->findChild<Ui::Sprite*>(); sprite && currentTimeConfig)
        sprite->SetColor(currentTimeConfig->cloudColor);
}

void DynamicSky::PrepareBird(QQuickItem* bird) {
    const bool fromLeft = Host()->Random().Value() < 0.5f;
    // Birds start 2 units outside their range, by default at -14 or 14. That must stay within
    // BIRD_LIMIT_X, or MoveBirds would take them back on their first step.
    const float x = fromLeft ? float(birdBoundaryX.x() - 2) : float(birdBoundaryX.y() + 2);
    SkyWorld::SetPosition(bird, {x, SkyWorld::Within(birdBoundaryY)}, worldUnit);
    if (auto* movement = Ensure<BirdMovement>(bird)) {
        movement->SetInitialScale(birdInitialScale);
        movement->SetSpeed(currentTimeConfig ? currentTimeConfig->birdSpeed : 0);
        // The heading follows the sign of x, so a bird flies towards the origin whichever side it
        // came from.
        movement->SetDirection(x < 0 ? QVector2D(1, 0) : QVector2D(-1, 0));
    }
}

void DynamicSky::PrepareStar(QQuickItem* star) {
    SkyWorld::SetPosition(star, {SkyWorld::Within(starBoundaryX), SkyWorld::Within(starBoundaryY)},
                          worldUnit);
    star->setScale(SkyWorld::Within(starScaleRange));
    if (auto* twinkle = Ensure<StarTwinkle>(star))
        twinkle->SetTwinkleSpeed(currentTimeConfig ? currentTimeConfig->starTwinkleSpeed : 1);
}

void DynamicSky::MoveClouds(double dt) {
    for (const auto& cloud : std::as_const(activeClouds))
        if (cloud && IsActive(cloud))
            if (auto* movement = cloud->findChild<CloudMovement*>(QString(), Qt::FindDirectChildrenOnly))
                movement->UpdateMovement(dt, worldUnit);
}

void DynamicSky::MoveBirds(double dt) {
    // Walking backwards keeps the remaining indexes valid when an entry is removed.
    for (qsizetype i = activeBirds.size() - 1; i >= 0; --i) {
        QQuickItem* bird = activeBirds[i];
        if (!bird) {
            activeBirds.removeAt(i);
            continue;
        }
        // A bird that was switched off between steps is collected here without being moved.
        if (!IsActive(bird)) {
            activeBirds.removeAt(i);
            ReturnToPool(bird, birdPool);
            continue;
        }
        auto* movement = bird->findChild<BirdMovement*>(QString(), Qt::FindDirectChildrenOnly);
        if (!movement)
            continue;
        movement->UpdateMovement(dt, worldUnit);
        const QVector2D p = SkyWorld::Position(bird, worldUnit);
        // UpdateMovement switches the bird off when its flight ends, so its state is read again
        // and it returns to the pool in the same step.
        if (std::abs(p.x()) > BIRD_LIMIT_X || std::abs(p.y()) > BIRD_LIMIT_Y || !IsActive(bird)) {
            activeBirds.removeAt(i);
            ReturnToPool(bird, birdPool);
        }
    }
}

void DynamicSky::TwinkleStars(double dt) {
    for (qsizetype i = activeStars.size() - 1; i >= 0; --i) {
        QQuickItem* star = activeStars[i];
        if (!star) {
            activeStars.removeAt(i);
            continue;
        }
        if (IsActive(star))
            if (auto* twinkle = star->findChild<StarTwinkle*>(QString(), Qt::FindDirectChildrenOnly))
                twinkle->UpdateTwinkle(dt);
    }
}

void DynamicSky::SpawnStep(double dt) {
    if (!currentTimeConfig || !currentTimeConfig->spawnBirds)
        return;
    // Spawning waits until the flock has thinned out: with maxBirds 5 the limit is 10 / 3 = 3, so
    // it needs 2 birds or fewer. Until then birdSpawnTimer keeps its value.
    if (activeBirds.size() >= currentTimeConfig->maxBirds * 2 / 3)
        return;
    birdSpawnTimer += float(dt);
    if (birdSpawnTimer < birdSpawnInterval)
        return;
    birdSpawnTimer = 0;
    const int room = currentTimeConfig->maxBirds - int(activeBirds.size());
    // The batch is capped by the free places: with maxBirds 5 and 2 birds flying, at most 3 are
    // sent.
    if (room > 0)
        SpawnBirds(std::min(Host()->Random().Range(1, 4), room));
}

void DynamicSky::SpawnBirds(int count) {
    for (int i = 0; i < count; ++i) {
        QQuickItem* bird = TakeFromPool(birdPool);
        // An empty pool ends the batch early, so fewer than `count` birds may set off.
        if (!bird)
            return;
        activeBirds.append(bird);
        PrepareBird(bird);
    }
}
