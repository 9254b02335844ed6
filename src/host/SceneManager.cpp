/*
 * Builds scenes from QML files and swaps them in, either at once through LoadScene or in steps
 * through LoadSceneAsync and AfterTick. Both paths end in Show, which unloads the current scene,
 * then parents, adopts and announces the new one. Show runs only once the new scene is built, so a
 * load that fails leaves the old one in place. An asynchronous load keeps its state in pending,
 * and its caller follows it through the shared SceneLoad.
 */
#include "host/SceneManager.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QQuickItem>

namespace Host {

// A null incubator means the file is still being read. The incubator is declared after the
// component it builds from, so it is destroyed first.
struct SceneManager::Pending {
    std::shared_ptr<SceneLoad> load;
    std::unique_ptr<QQmlComponent> component;
    std::unique_ptr<QQmlIncubator> incubator;
    int ticks = 0;
};

SceneManager::SceneManager(Engine* e)
    : engine(e) {}

// Defined here because the unique_ptr members need Pending and the QML types complete to delete
// them.
SceneManager::~SceneManager() = default;

static void LogErrors(const QString& name, const QList<QQmlError>& errors) {
    for (const auto& error : errors)
        qCCritical(lcHost).noquote() << "scene" << name << ":" << error.toString();
}

QQuickItem* SceneManager::Build(QQmlComponent& component) {
    QObject* object = component.create();
    if (!object) {
        LogErrors(component.url().fileName(), component.errors());
        return nullptr;
    }
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        qCCritical(lcHost) << "a scene must be an item:" << component.url();
        delete object;
    }
    return item;
}

void SceneManager::UnloadScene() {
    if (current) {
        QQuickItem* old = current;
        // Cleared first, so hooks run by the destruction find no current scene.
        current = nullptr;
        engine->Destroy(old);
    }
    activeName.clear();
}

void SceneManager::Show(const QString& name, QQuickItem* scene) {
    UnloadScene();
    // Keeps the QML engine's garbage collector from deleting the scene; its lifetime ends through
    // UnloadScene.
    QQmlEngine::setObjectOwnership(scene, QQmlEngine::CppOwnership);
    scene->setParentItem(engine->SceneRoot());
    current = scene;
    activeName = name;
    engine->Adopt(scene);
    qCInfo(lcHost) << "scene loaded:" << name;
    Q_EMIT sceneLoaded(name);
}

void SceneManager::PrepareScene(const QString& name) {
    prepared = std::make_unique<QQmlComponent>(
        engine->Qml(), QUrl(scenePrefix + name + QStringLiteral(".qml")), QQmlComponent::Asynchronous);
}

bool SceneManager::LoadScene(const QString& name) {
    Q_EMIT sceneLoadStarted(name);
    // A file being read asynchronously (a prepared scene) is finished here, not read again.
    QQmlComponent component(engine->Qml(), QUrl(scenePrefix + name + QStringLiteral(".qml")),
                            QQmlComponent::PreferSynchronous);
    // Released only after the component above has had the chance to pick up its compilation.
    prepared.reset();
    if (component.isError()) {
        LogErrors(name, component.errors());
        return false;
    }
    QQuickItem* scene = Build(component);
    if (!scene)
        return false;
    Show(name, scene);
    return true;
}

bool SceneManager::ReloadActiveScene() {
    return !activeName.isEmpty() && LoadScene(activeName);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const QString& name) {
    Q_EMIT sceneLoadStarted(name);
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    // One load is pending at a time; a new call replaces it, and the earlier SceneLoad stops
    // advancing.
    pending = std::make_unique<Pending>();
    pending->load = load;
    pending->component = std::make_unique<QQmlComponent>(
        engine->Qml(), QUrl(scenePrefix + name + QStringLiteral(".qml")), QQmlComponent::Asynchronous);
    return load;
}

bool SceneManager::IsReading() const {
    return pending && !pending->incubator && pending->component->isLoading();
}

void SceneManager::AfterTick() {
    if (!pending)
        return;
    Pending& p = *pending;
    ++p.ticks;
    if (!p.incubator) {
        if (p.component->isLoading()) {
            // Reading shows 0.05 a tick and stops at 0.3, reached on tick 6; building adds to
            // whatever was reached, up to 0.85.
            p.load->progress = std::min(0.3f, 0.05f * float(p.ticks));
            return;
        }
        if (p.component->isError()) {
            LogErrors(p.load->name, p.component->errors());
            // A failed load is also done, so a caller waiting on isDone must check failed as well.
            p.load->failed = p.load->isDone = true;
            pending.reset();
            return;
        }
        p.incubator = std::make_unique<QQmlIncubator>(QQmlIncubator::AsynchronousIfNested);
        p.component->create(*p.incubator);
    }
    if (p.incubator->isLoading()) {
        p.load->progress = std::min(0.85f, p.load->progress + 0.05f);
        return;
    }
    if (p.incubator->isError()) {
        LogErrors(p.load->name, p.incubator->errors());
        p.load->failed = p.load->isDone = true;
        pending.reset();
        return;
    }
    p.load->progress = 0.9f;
    if (!p.load->allowSceneActivation)
        return;
    auto* scene = qobject_cast<QQuickItem*>(p.incubator->object());
    // Copied because the reset ends p. The reset comes before Show, since hooks and sceneLoaded
    // handlers may start another load that a later reset would drop.
    auto load = p.load;
    pending.reset();
    if (!scene) {
        load->failed = load->isDone = true;
        return;
    }
    Show(load->name, scene);
    load->progress = 1.0f;
    load->isDone = true;
}

} // namespace Host
