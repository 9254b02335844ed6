#include "host/SceneObject.h"
#include "host/Component.h"
#include "host/Engine.h"

namespace Host {

namespace {

// Counts the changes that can turn an object's activity in the hierarchy: a scene object
// switched, or an item on some scene object's way up given another parent (a parent's end
// included: it takes its children off first). Starts at 1: 0 is "never taken".
quint64 hierarchyChanges = 1;

class HierarchyWatch : public QObject {
public:
    void Changed() { ++hierarchyChanges; }
};

// Tells the count when `item` is given another parent; an item is watched once.
void Watch(const QQuickItem* item) {
    static HierarchyWatch watch;
    QObject::connect(item, &QQuickItem::parentChanged, &watch, &HierarchyWatch::Changed,
                     static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection));
}

} // namespace

SceneObject::SceneObject(QQuickItem* parent)
    : QQuickItem(parent) {}

SceneObject::~SceneObject() = default;

void SceneObject::componentComplete() {
    QQuickItem::componentComplete();
    setVisible(activeSelf);
}

bool SceneObject::IsActiveInHierarchy() const {
    if (activityTaken == hierarchyChanges)
        return activeInHierarchy;
    // Items above the first switched-off scene object can't turn the answer: only the way up to
    // it is watched.
    activeInHierarchy = true;
    for (const QQuickItem* item = this; item; item = item->parentItem()) {
        Watch(item);
        if (auto* so = qobject_cast<const SceneObject*>(item); so && !so->activeSelf) {
            activeInHierarchy = false;
            break;
        }
    }
    activityTaken = hierarchyChanges;
    return activeInHierarchy;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active)
        return;
    activeSelf = active;
    ++hierarchyChanges;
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
