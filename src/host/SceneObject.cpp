#include "host/SceneObject.h"
#include "host/Component.h"
#include "host/Engine.h"

namespace Host {

SceneObject::SceneObject(QQuickItem* parent)
    : QQuickItem(parent) {}

SceneObject::~SceneObject() = default;

void SceneObject::componentComplete() {
    QQuickItem::componentComplete();
    setVisible(activeSelf);
}

bool SceneObject::IsActiveInHierarchy() const {
    for (const QQuickItem* item = this; item; item = item->parentItem())
        if (auto* so = qobject_cast<const SceneObject*>(item); so && !so->activeSelf)
            return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active)
        return;
    activeSelf = active;
    setVisible(active);
    if (Engine* engine = Engine::Current())
        engine->ActivityChanged(this);
    Q_EMIT activeChanged();
}

SceneObject* SceneObject::Of(QObject* object) {
    for (QObject* o = object; o; o = o->parent())
        if (auto* so = qobject_cast<SceneObject*>(o))
            return so;
    return nullptr;
}

QList<Component*> SceneObject::Components() const {
    QList<Component*> out;
    for (QObject* child : children())
        if (auto* c = qobject_cast<Component*>(child))
            out.append(c);
    return out;
}

QQuickItem* SceneObject::FindChild(const QString& name) const {
    for (QQuickItem* item : childItems()) {
        if (item->objectName() == name)
            return item;
        if (auto* so = qobject_cast<SceneObject*>(item)) {
            if (QQuickItem* found = so->FindChild(name))
                return found;
        } else if (QQuickItem* found = item->findChild<QQuickItem*>(name)) {
            return found;
        }
    }
    return nullptr;
}

void SceneObject::Adopt(Component* component) {
    if (Engine* engine = Engine::Current())
        engine->Adopt(component);
}

} // namespace Host
