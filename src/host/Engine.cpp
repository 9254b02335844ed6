/*
 * Runs the component life cycle: it finds components in object trees, calls their hooks in a fixed
 * order and takes them away again. Adopt lists and wakes them, Tick starts, updates and steps
 * them, and DestroyNow runs the last hooks before deleting. The flags awoken, enableCalled,
 * started and destroyed on each component keep a hook from running twice or out of turn. Since a
 * hook may delete objects, the component lists hold weak pointers that are tested before use.
 */
#include "host/Engine.h"
#include "host/Component.h"
#include "host/SceneManager.h"
#include "host/SceneObject.h"
#include "platform/GamePlatform.h"
#include "platform/Log.h"
#include "platform/PlatformStandIn.h"
#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

namespace Host {

namespace {
Engine* current = nullptr;
}

Engine::Engine(Services s, QQmlEngine* qmlEngine)
    : clock(s.clock ? std::move(s.clock) : std::make_unique<Platform::Clock>())
    , settings(s.settings ? std::move(s.settings) : std::make_unique<Platform::Settings>())
    , random(s.seed)
    , seed(s.seed)
    , dataRoot(s.dataRoot)
    , qml(qmlEngine) {
    if (dataRoot.isEmpty()) {
        tempData = std::make_unique<QTemporaryDir>();
        dataRoot = tempData->path();
    }
    if (!qml) {
        ownQml = std::make_unique<QQmlEngine>();
        ownQml->addImportPath(QStringLiteral(":/"));
        qml = ownQml.get();
    }
    ownPersistentRoot = std::make_unique<QQuickItem>();
    ownPersistentRoot->setObjectName(QStringLiteral("persistent"));
    persistentRoot = ownPersistentRoot.get();
    settings->SetStatus(saveStatus);
    // Engines nest: the one current until now is remembered and comes back in the destructor.
    previous = std::exchange(current, this);
    scenes = std::make_unique<SceneManager>(this);
    // No game platform is reachable from here: every run signs in through the local stand-in
    // (the driver and tests may replace it).
    SetService<Platform::GamePlatform>(s.platform
                                           ? s.platform(*clock, dataRoot, saveStatus)
                                           : std::make_shared<Platform::PlatformStandIn>(
                                                 DataPath(QStringLiteral("platform_standin.json")), *clock,
                                                 Platform::PlatformStandIn::Script{}, saveStatus));
}

Engine::~Engine() {
    // Everything this engine made goes with it, destroy hooks first.
    scenes->UnloadScene();
    // A destroy hook may take other kept objects with it: hold them weakly.
    if (persistentRoot) {
        const auto items = persistentRoot->childItems();
        const std::vector<QPointer<QQuickItem>> kept(items.begin(), items.end());
        for (const auto& item : kept)
            if (item)
                DestroyNow(item);
    }
    scenes.reset();
    components.clear();
    ++componentsChanged;
    instances.clear();
    events.Clear();
    settings->Flush();
    if (current == this)
        current = previous;
}

Engine* Engine::Current() {
    return current;
}

QString Engine::DataPath(const QString& relative) const {
    return QDir(dataRoot).filePath(relative);
}

void Engine::SetRoots(QQuickItem* sceneParent, QQuickItem* persistentParent) {
    sceneRoot = sceneParent;
    if (persistentParent) {
        // childItems returns a list of its own, so reparenting doesn't upset the loop. Only the
        // visual parent changes; the QObject parent, which decides deletion, stays.
        for (QQuickItem* item : persistentRoot->childItems())
            item->setParentItem(persistentParent);
        persistentRoot = persistentParent;
    }
}

bool Engine::Guard(const char* what, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        qCCritical(lcHost) << what << "failed:" << e.what();
    } catch (...) {
        qCCritical(lcHost) << what << "failed";
    }
    return false;
}

bool Engine::IsLive(const Component* c) {
    return c && c->IsActiveAndEnabled();
}

void Engine::Collect(QObject* root, std::vector<Component*>& out) const {
    // The walk stops at a component, so components nested inside another aren't collected.
    if (auto* c = qobject_cast<Component*>(root)) {
        out.push_back(c);
        return;
    }
    for (QObject* child : root->children())
        Collect(child, out);
}

void Engine::Adopt(QObject* root) {
    std::vector<Component*> collected;
    Collect(root, collected);
    // A hook may destroy objects of this very tree: hold the components weakly.
    std::vector<QPointer<Component>> found(collected.begin(), collected.end());
    for (Component* c : collected)
        if (!c->engine) {
            // A component that already has an engine isn't listed again, so adopting a tree twice
            // adds no duplicates; Wake and Enable skip it by its flags.
            c->engine = this;
            components.emplace_back(c);
            ++componentsChanged;
        }
    // All wakes first, then the enables; starts come before the next frame hook.
    for (const auto& c : found)
        if (c)
            if (SceneObject* o = SceneObject::Of(c->parent()); !o || o->IsActiveInHierarchy())
                Wake(c);
    for (const auto& c : found)
        if (c && c->IsActiveAndEnabled())
            Enable(c);
}

void Engine::Adopt(Component* component) {
    Adopt(static_cast<QObject*>(component));
}

QQuickItem* Engine::Instantiate(QQmlComponent* scenePiece, QQuickItem* parent) {
    if (!scenePiece || !parent)
        return nullptr;
    QQmlContext* context = scenePiece->creationContext() ? scenePiece->creationContext() : qml->rootContext();
    // beginCreate leaves completion open, so both parents are set before completeCreate runs the
    // Component.onCompleted handlers. Adopt comes last, so Awake finds the finished item.
    QObject* object = scenePiece->beginCreate(context);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        qCCritical(lcHost) << "a template must make an item:" << scenePiece->errorString();
        if (object)
            scenePiece->completeCreate();
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(parent);
    item->setParentItem(parent); // appended: the last child
    scenePiece->completeCreate();
    Adopt(item);
    return item;
}

void Engine::Wake(Component* c) {
    if (c->awoken || c->destroyed)
        return;
    // Set before the hook, so a hook that leads back here doesn't run again.
    c->awoken = true;
    Guard(c->metaObject()->className(), [c] { c->Awake(); });
}

void Engine::Enable(Component* c) {
    // The awoken test keeps OnEnable from running before Awake: a component adopted under an
    // inactive object gets neither until activation.
    if (c->enableCalled || c->destroyed || !c->awoken)
        return;
    c->enableCalled = true;
    Guard(c->metaObject()->className(), [c] { c->OnEnable(); });
}

void Engine::Disable(Component* c) {
    if (!c->enableCalled)
        return;
    c->enableCalled = false;
    Guard(c->metaObject()->className(), [c] { c->OnDisable(); });
}

void Engine::ActivityChanged(SceneObject* object) {
    std::vector<Component*> collected;
    Collect(object, collected);
    std::vector<QPointer<Component>> found(collected.begin(), collected.end());
    auto mine = [this](const QPointer<Component>& c) { return c && c->engine == this; };
    if (object->IsActiveInHierarchy()) {
        // Each component asks about its own object, since a child object that is itself switched
        // off stays asleep when its parent turns active.
        for (const auto& c : found)
            if (mine(c) && SceneObject::Of(c->parent())->IsActiveInHierarchy())
                Wake(c);
        for (const auto& c : found)
            if (mine(c) && c->IsActiveAndEnabled())
                Enable(c);
    } else {
        for (const auto& c : found)
            if (mine(c)) {
                Disable(c);
                // Sequences end when their object is switched off.
                if (c)
                    c->StopAllSequences();
            }
    }
}

void Engine::EnabledChanged(Component* component) {
    if (component->engine != this)
        return;
    if (component->IsActiveAndEnabled())
        Enable(component);
    else
        Disable(component);
}

void Engine::Tick(double seconds) {
    inTick = true;
    clock->Advance(seconds);
    if (auto* platform = Service<Platform::GamePlatform>())
        platform->Deliver();
    Prune();
    // The frame's own list of the components, in a buffer kept from frame to frame (a tick run
    // from inside a hook makes a new one).
    std::vector<QPointer<Component>> snapshot = std::exchange(spareSnapshot, {});
    // A component added by a hook isn't in this copy: it may wake at once but gets Start and
    // Update from the next tick on.
    snapshot.assign(components.begin(), components.end());
    for (const auto& c : snapshot)
        if (c && c->awoken && !c->started && c->IsActiveAndEnabled()) {
            c->started = true;
            Call(c, &Component::Start);
        }
    // started is tested because a component activated after its turn in the loop above hasn't had
    // its Start yet; its Update waits for the next tick.
    for (const auto& c : snapshot)
        if (c && c->started && c->IsActiveAndEnabled())
            Call(c, &Component::Update);
    // The component's enabled flag isn't asked: disabling it alone leaves its sequences running,
    // while switching its object off stops them.
    for (const auto& c : snapshot)
        if (c && !c->destroyed && !c->sequences.empty())
            c->StepSequences();
    snapshot.clear();
    spareSnapshot = std::move(snapshot);
    // inTick is still set, so a Destroy called from here is queued too and carried out just below.
    scenes->AfterTick();
    inTick = false;
    // The queue is moved out and inTick is already false, so a Destroy called by a destroy hook
    // acts at once and doesn't touch the list being walked.
    auto doomed = std::move(toDestroy);
    for (const auto& o : doomed)
        if (o)
            DestroyNow(o);
}

void Engine::Pause(bool isPaused) {
    Prune();
    const auto snapshot = components;
    for (const auto& c : snapshot)
        if (c && c->awoken && !c->destroyed)
            Guard(c->metaObject()->className(), [&] { c->OnApplicationPause(isPaused); });
    settings->Flush();
    Q_EMIT paused(isPaused);
}

void Engine::Quit() {
    if (quitting)
        return;
    quitting = true;
    Q_EMIT aboutToQuit();
    Prune();
    const auto snapshot = components;
    for (const auto& c : snapshot)
        if (c && c->awoken && !c->destroyed)
            Guard(c->metaObject()->className(), [&] { c->OnApplicationQuit(); });
    if (!settings->Flush())
        qCCritical(lcStore) << "some settings could not be written at quit";
}

bool Engine::EverythingSaved() {
    return settings->Flush() && !saveStatus->IsFailing();
}

void Engine::Destroy(QObject* object) {
    if (!object)
        return;
    if (inTick)
        toDestroy.emplace_back(object);
    else
        DestroyNow(object);
}

void Engine::DestroyNow(QObject* object) {
    QPointer<QObject> guard(object);
    std::vector<Component*> collected;
    Collect(object, collected);
    std::vector<QPointer<Component>> found(collected.begin(), collected.end());
    for (const auto& c : found) {
        if (!c || c->destroyed)
            continue;
        // OnDisable runs while the component isn't yet marked destroyed, and it may delete the
        // component, hence the second test.
        Disable(c);
        if (!c)
            continue;
        // Marked before OnDestroy: a nested DestroyNow skips this component, and StartSequence
        // refuses to start anything in its last hook.
        c->destroyed = true;
        pruneDue = true;
        c->sequences.clear();
        if (c->awoken)
            Guard(c->metaObject()->className(), [&c] { c->OnDestroy(); });
    }
    // A destroy hook may already have deleted the object; guard is then null and the delete does
    // nothing.
    delete guard.data();
    Prune();
}

void Engine::Prune() {
    if (!pruneDue)
        return;
    pruneDue = false;
    // The count moves only when something was removed; a change makes OfType's cached lists stale.
    if (std::erase_if(components, [](const QPointer<Component>& c) { return !c || c->destroyed; }))
        ++componentsChanged;
}

const std::vector<QPointer<Component>>& Engine::OfType(const QMetaObject& type) const {
    Typed& typed = byType[&type];
    // The cached list is good as long as the count it was taken at still stands; while the count
    // is 0 it is rebuilt on each call. Entries are weak and may turn null between rebuilds, so
    // callers must test them, and a rebuild refills the very vector that was returned.
    if (typed.taken != componentsChanged || componentsChanged == 0) {
        typed.of.clear();
        for (const auto& c : components)
            if (c && type.cast(c.data()))
                typed.of.emplace_back(c);
        typed.taken = componentsChanged;
    }
    return typed.of;
}

void Engine::Call(Component* c, void (Component::*hook)()) {
    try {
        (c->*hook)();
    } catch (const std::exception& e) {
        qCCritical(lcHost) << c->metaObject()->className() << "failed:" << e.what();
    } catch (...) {
        qCCritical(lcHost) << c->metaObject()->className() << "failed";
    }
}

SceneObject* Engine::CreatePersistentObject(const QString& name) {
    auto* object = new SceneObject(persistentRoot);
    object->setObjectName(name);
    return object;
}

void Engine::DestroyOwnerOf(Component* c) {
    // Takes the whole owner with all its components; a component whose parent isn't a scene object
    // goes alone.
    Destroy(c->Owner() ? static_cast<QObject*>(c->Owner()) : c);
}

void Engine::KeepOwnerAcrossScenes(Component* c) {
    if (SceneObject* owner = c->Owner())
        KeepAcrossScenes(owner);
}

void Engine::KeepAcrossScenes(SceneObject* object) {
    // Only a top object of the scene can be kept: move the whole top object.
    QQuickItem* top = object;
    // Climbs until the parent is a root, the current scene or nothing. If the scene holds A and A
    // holds B, keeping B moves A and everything under it.
    while (top->parentItem() && top->parentItem() != sceneRoot && top->parentItem() != persistentRoot &&
           top->parentItem() != scenes->CurrentScene())
        top = top->parentItem();
    if (top->parentItem() == persistentRoot)
        return;
    // Both parents move: the QObject parent so that deleting the old one doesn't take the object
    // along, the item parent so that it sits under the new root.
    top->setParent(persistentRoot);
    top->setParentItem(persistentRoot);
}

QList<SceneObject*> Engine::ActiveObjects() const {
    QList<SceneObject*> out;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        auto* so = qobject_cast<SceneObject*>(item);
        // An inactive object hides its whole subtree; a plain item isn't listed, but its children
        // are still visited.
        if (so && !so->IsActiveSelf())
            return;
        if (so)
            out.append(so);
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    if (QQuickItem* scene = scenes->CurrentScene())
        walk(scene);
    if (persistentRoot)
        walk(persistentRoot);
    return out;
}

} // namespace Host
