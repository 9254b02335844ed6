#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QQmlComponent;
class QQmlIncubator;
class QQuickItem;

namespace Host {

class Engine;

/// An asynchronous scene load: its progress runs from 0 to 0.9 while the scene is built and
/// to 1 once it is shown; with `allowSceneActivation` false it waits at 0.9.
struct SceneLoad {
    QString name;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
};

/// Loads scenes: the QML files of the Velmora.Scenes module, by name. The current scene's
/// objects are destroyed (hooks first) before the next one wakes; persistent objects stay.
class SceneManager : public QObject {
    Q_OBJECT

public:
    explicit SceneManager(Engine* engine);
    ~SceneManager() override;

    /// Where scene files are found: `prefix + name + ".qml"`.
    void SetScenePrefix(const QString& prefix) { scenePrefix = prefix; }

    /// Starts reading and compiling the scene `name` (its file and what it imports) on the QML
    /// loader's thread, while the caller goes on; a LoadScene of it then waits only for what
    /// is left. Nothing is built and nothing is reported here.
    void PrepareScene(const QString& name);
    /// Loads a scene now; false (and the current scene kept) when it can't be built.
    bool LoadScene(const QString& name);
    /// Loads a scene over the following ticks.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const QString& name);
    bool ReloadActiveScene();
    void UnloadScene();

    /// Whether an asynchronous load is still reading its file, which takes real time: a
    /// stepped clock waits for it so that loads take the same ticks on every run.
    bool IsReading() const;

    QString ActiveSceneName() const { return activeName; }
    QQuickItem* CurrentScene() const { return current; }
    /// Called by the engine after each tick: advances an asynchronous load.
    void AfterTick();

Q_SIGNALS:
    /// A load of `name` is asked for, before anything of it is read or built.
    void sceneLoadStarted(const QString& name);
    void sceneLoaded(const QString& name);

private:
    QQuickItem* Build(QQmlComponent& component);
    void Show(const QString& name, QQuickItem* scene);

    Engine* engine;
    QString scenePrefix = QStringLiteral("qrc:/Velmora/Scenes/");
    QString activeName;
    QPointer<QQuickItem> current;
    std::unique_ptr<QQmlComponent> prepared; // holds the prepared scene's compilation until it loads
    struct Pending;
    std::unique_ptr<Pending> pending;
};

} // namespace Host
