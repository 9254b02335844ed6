/*
 * Works out which panels are open afresh on each call, from the engine's registered components,
 * with one test shared by both queries.
 */
#include "host/ModalPanel.h"
#include "host/Engine.h"
#include "host/SceneObject.h"

namespace Host {

namespace {
bool IsOpen(const ModalPanel* panel) {
    const SceneObject* owner = panel->Owner();
    return owner && owner->IsActiveInHierarchy();
}
} // namespace

QList<SceneObject*> ModalPanel::OpenPanels(const Engine& engine) {
    QList<SceneObject*> open;
    // Inactive components are asked for too, so IsOpen alone decides.
    for (const ModalPanel* panel : engine.FindObjectsOfType<ModalPanel>(true))
        if (IsOpen(panel))
            open.append(panel->Owner());
    return open;
}

bool ModalPanel::AnyOpen(const Engine& engine) {
    return engine.AnyOfType<ModalPanel>(IsOpen);
}

} // namespace Host
