#pragma once
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace Host {

class Component;

/// A scene object: an item of the scene that carries components and can be switched on and
/// off. Only scene objects are switched: an object is active in the hierarchy while it and
/// every scene object above it are active. Activity drives visibility and the components'
/// enable and disable hooks.
class SceneObject : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ IsActiveSelf WRITE SetActive NOTIFY activeChanged)

public:
    explicit SceneObject(QQuickItem* parent = nullptr);
    ~SceneObject() override;

    bool IsActiveSelf() const { return activeSelf; }
    /// Asked for every component on every frame, so the answer is kept until a scene object is
    /// switched or an item on this object's way up is given another parent.
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    /// The nearest scene object at or above `item`, or nothing.
    static SceneObject* Of(QObject* object);

    QList<Component*> Components() const;
    template <class T> T* GetComponent() const {
        for (QObject* child : children())
            if (auto* c = qobject_cast<T*>(child))
                return c;
        return nullptr;
    }
    /// The first component of kind T on this object or below it (depth first, inactive included).
    template <class T> T* GetComponentInChildren() const {
        if (auto* own = GetComponent<T>())
            return own;
        for (QQuickItem* item : childItems())
            if (auto* so = qobject_cast<SceneObject*>(item))
                if (auto* found = so->GetComponentInChildren<T>())
                    return found;
        return nullptr;
    }
    /// Adds a component made in code; it wakes at once when the object is active.
    template <class T> T* AddComponent() {
        auto* c = new T(this);
        Adopt(c);
        return c;
    }
    /// The item below this one whose objectName is `name` (depth first), or nothing.
    QQuickItem* FindChild(const QString& name) const;

Q_SIGNALS:
    void activeChanged();

protected:
    void componentComplete() override;

private:
    void Adopt(Component* component);
    bool activeSelf = true;
    mutable bool activeInHierarchy = true;
    mutable quint64 activityTaken = 0; // the hierarchy's change count `activeInHierarchy` is of
};

} // namespace Host
