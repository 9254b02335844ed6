#pragma once
#include "host/Sequence.h"
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <list>

class QQuickItem;

namespace Host {

class Engine;
class SceneObject;

/// Identifies a running sequence of a component; 0 is none.
using SequenceHandle = quint64;

/// A component: behaviour declared inside a scene object, its scene-set fields as properties.
///
/// Hooks, called by the engine: all wakes of a scene before all starts; an inactive object
/// wakes when first activated; enable and disable follow activity and `enabled`; start runs
/// before the first frame hook; then frame, pause, quit, disable and destroy. No exception
/// leaves a hook: the engine logs it and goes on.
class Component : public QObject {
    Q_OBJECT
    QML_ANONYMOUS // the name is QML's own Component type
    Q_PROPERTY(bool enabled READ IsEnabled WRITE SetEnabled NOTIFY enabledChanged)

        public : explicit Component(QObject* parent = nullptr);
    ~Component() override;

    bool IsEnabled() const { return enabledSelf; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// The scene object that carries this component (its parent), or nothing.
    SceneObject* Owner() const;
    /// The item that carries this component: the owner, or a plain item parent.
    QQuickItem* Item() const;
    Engine* Host() const;

    template <class T> T* GetComponent() const;

    /// Starts a sequence: its first step runs now. The handle stops it.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();
    bool IsRunning(SequenceHandle handle) const;

    /// Calls the invokable operation `method` of this component after `delay` scaled seconds.
    void Invoke(const QByteArray& method, double delay);
    void CancelInvoke(const QByteArray& method = {});

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

Q_SIGNALS:
    void enabledChanged();

private:
    friend class Engine;
    struct Slot {
        SequenceHandle id;
        Sequence sequence;
        QByteArray invoke; // the method of a delayed call
        bool stopped = false;
    };
    Sequence DelayedCall(QByteArray method, double delay);
    void StepSequences();

    bool enabledSelf = true;
    bool awoken = false, started = false, enableCalled = false, destroyed = false;
    mutable QPointer<SceneObject> carrier; // the owner found last, when it is the parent itself
    std::list<Slot> sequences;
    SequenceHandle lastSequence = 0;
    SequenceHandle running = 0;
    QPointer<Engine> engine;
};

template <class T> T* Component::GetComponent() const {
    if (!parent())
        return nullptr;
    for (QObject* child : parent()->children())
        if (auto* found = qobject_cast<T*>(child))
            return found;
    return nullptr;
}

} // namespace Host
