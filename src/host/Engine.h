#pragma once
#include "host/Event.h"
#include "host/SceneObject.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SaveStatus.h"
#include "platform/Settings.h"
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

class QQmlComponent;
class QQmlEngine;
class QTemporaryDir;
class QQuickItem;

namespace Platform {
class GamePlatform;
}

namespace Host {

class Component;
class SceneObject;
class SceneManager;

/// The component host of one run of the app. It owns the services that components reach
/// (clock, stored settings, random numbers, data folder; the app adds the others), the
/// single instances and the static events, and it calls every hook. A test restarts the app
/// by making a new engine. One engine is current at a time.
class Engine : public QObject {
    Q_OBJECT

public:
    struct Services {
        std::unique_ptr<Platform::Clock> clock;
        std::unique_ptr<Platform::Settings> settings;
        QString dataRoot; ///< the data folder; empty: a temporary one
        quint64 seed = 0x5eed;
        /// Makes the game platform on the engine's clock; empty: the default stand-in.
        std::function<std::shared_ptr<Platform::GamePlatform>(const Platform::Clock& clock,
                                                              const QString& dataRoot,
                                                              std::shared_ptr<Platform::SaveStatus> status)>
            platform;
    };

    explicit Engine(Services services, QQmlEngine* qml = nullptr);
    ~Engine() override;

    static Engine* Current();

    Platform::Clock& Clock() { return *clock; }
    Platform::Settings& Settings() { return *settings; }
    Platform::Random& Random() { return random; }
    /// The seed of this run (`--seed`), for components that keep a generator of their own.
    quint64 Seed() const { return seed; }
    /// The one save status every store reports to; the chat shows its notices.
    const std::shared_ptr<Platform::SaveStatus>& SaveStatus() const { return saveStatus; }
    QString DataRoot() const { return dataRoot; }
    QString DataPath(const QString& relative) const;
    QQmlEngine* Qml() const { return qml; }
    SceneManager& Scenes() { return *scenes; }
    EventHub& Events() { return events; }

    /// Extra services the app and tests plug in (HTTP, audio, secrets, ...), by type. The game
    /// platform is there from the start: the default stand-in, on this engine's clock.
    template <class T> T* Service() const {
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    /// The same service, shared, for one that wraps it.
    template <class T> std::shared_ptr<T> SharedService() const {
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T> void SetService(std::shared_ptr<T> service) {
        services[std::type_index(typeid(T))] = std::move(service);
    }

    /// Where persistent objects live (they survive scene loads) and where scenes go.
    QQuickItem* PersistentRoot() const { return persistentRoot; }
    QQuickItem* SceneRoot() const { return sceneRoot; }
    void SetRoots(QQuickItem* sceneParent, QQuickItem* persistentParent);

    /// One logic tick: advances the clock, hands out the game platform's due results, runs
    /// pending starts, frame hooks, sequences, then destroys what was marked for it.
    void Tick(double seconds);
    void Pause(bool paused);
    void Quit();
    bool IsQuitting() const { return quitting; }
    /// Whether every store's changes are on disk (the settings flushed, no store failing).
    bool EverythingSaved();

    /// Registers every component in `root`'s tree and wakes those on active objects.
    void Adopt(QObject* root);
    void Adopt(Component* component);
    /// Makes an object from a template as the last child of `parent`, in the template's own
    /// context; its components wake at once when it is active. Nothing when it can't be made.
    QQuickItem* Instantiate(QQmlComponent* scenePiece, QQuickItem* parent);
    /// Marks an object for destruction at the end of the tick (at once outside a tick).
    void Destroy(QObject* object);
    /// Moves a scene object to the persistent root so that it survives scene loads.
    void KeepAcrossScenes(SceneObject* object);
    /// Re-runs enable or disable hooks below `object` after its activity changed.
    void ActivityChanged(SceneObject* object);
    void EnabledChanged(Component* component);

    /// Components in registration order.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& c : OfType(T::staticMetaObject))
            if (auto* t = qobject_cast<T*>(c.data()))
                if (includeInactive || IsLive(t))
                    return t;
        return nullptr;
    }
    template <class T> QList<T*> FindObjectsOfType(bool includeInactive = false) const {
        QList<T*> out;
        for (const auto& c : OfType(T::staticMetaObject))
            if (auto* t = qobject_cast<T*>(c.data()))
                if (includeInactive || IsLive(t))
                    out.append(t);
        return out;
    }
    /// Whether `test` holds for a registered component of type T, active or not.
    template <class T, class Test> bool AnyOfType(Test test) const {
        for (const auto& c : OfType(T::staticMetaObject))
            if (auto* t = qobject_cast<T*>(c.data()); t && test(t))
                return true;
        return false;
    }
    /// Scene objects active in the hierarchy, in the scene and the persistent root.
    QList<SceneObject*> ActiveObjects() const;

    /// The registered single instance of T, or nothing.
    template <class T> T* Instance() const {
        auto it = instances.find(std::type_index(typeid(T)));
        return it == instances.end() ? nullptr : qobject_cast<T*>(it->second.data());
    }
    template <class T> void SetInstance(T* instance) { instances[std::type_index(typeid(T))] = instance; }
    /// A single instance that creates itself on first use on an object of its own named after
    /// `name`, which survives scene loads.
    template <class T> T* SelfCreatingInstance(const char* name) {
        if (T* existing = Instance<T>())
            return existing;
        T* created = CreatePersistentObject(QString::fromLatin1(name))->template AddComponent<T>();
        SetInstance(created);
        return created;
    }
    /// For a single instance placed in a scene: claims the slot, or destroys the later copy's
    /// object and returns false.
    template <class T> bool ClaimInstance(T* self, bool keepAcrossScenes) {
        T* existing = Instance<T>();
        if (existing && existing != self) {
            DestroyOwnerOf(self);
            return false;
        }
        SetInstance(self);
        if (keepAcrossScenes)
            KeepOwnerAcrossScenes(self);
        return true;
    }

    /// Runs `fn` and logs what it throws; true when it returned normally.
    static bool Guard(const char* what, const std::function<void()>& fn);

Q_SIGNALS:
    void paused(bool paused);
    /// At quit, before any quit hook: work that others' quit saves must see finishes here
    /// (a reply still being typed out is shown whole and stored).
    void aboutToQuit();

private:
    friend class Component;
    static bool IsLive(const Component* c);
    /// The registered components that are a `type`, in registration order. Asked for on
    /// every frame (the open panels), so each type's list is kept until the components change.
    const std::vector<QPointer<Component>>& OfType(const QMetaObject& type) const;
    /// Runs one of a component's hooks, named by its class should it throw.
    static void Call(Component* c, void (Component::*hook)());
    SceneObject* CreatePersistentObject(const QString& name);
    void DestroyOwnerOf(Component* c);
    void KeepOwnerAcrossScenes(Component* c);
    void Wake(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void DestroyNow(QObject* object);
    void Collect(QObject* root, std::vector<Component*>& out) const;
    void Prune();

    std::unique_ptr<Platform::Clock> clock;
    std::unique_ptr<Platform::Settings> settings;
    Platform::Random random;
    quint64 seed = 0;
    std::shared_ptr<Platform::SaveStatus> saveStatus = std::make_shared<Platform::SaveStatus>();
    QString dataRoot;
    std::unique_ptr<QTemporaryDir> tempData;
    QQmlEngine* qml = nullptr;
    std::unique_ptr<QQmlEngine> ownQml;
    std::unique_ptr<SceneManager> scenes;
    EventHub events;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services;
    std::unordered_map<std::type_index, QPointer<QObject>> instances;
    std::vector<QPointer<Component>> components;
    std::vector<QPointer<Component>> spareSnapshot; // the tick's buffer, kept between frames
    quint64 componentsChanged = 0;                  // counts the changes of `components`
    bool pruneDue = false;                          // a component of `components` was destroyed or deleted
    struct Typed {
        quint64 taken = 0; // `componentsChanged` when `of` was taken
        std::vector<QPointer<Component>> of;
    };
    mutable std::unordered_map<const QMetaObject*, Typed> byType;
    std::vector<QPointer<QObject>> toDestroy;
    QPointer<QQuickItem> sceneRoot, persistentRoot;
    std::unique_ptr<QQuickItem> ownPersistentRoot;
    bool inTick = false, quitting = false;
    Engine* previous = nullptr;
};

/// The static event named by Tag, on the current engine.
template <class Tag> typename Tag::Type& StaticEvent() {
    return Engine::Current()->Events().template Get<Tag>();
}

} // namespace Host
