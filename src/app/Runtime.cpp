#include "app/Runtime.h"
#include "app/FirstPictures.h"
#include "chat/DevPassword.h"
#include "host/Engine.h"
#include "host/SceneManager.h"
#include "host/Stage.h"
#include "platform/AudioEngine.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/MakeSecrets.h"
#include "platform/NetworkHttpClient.h"
#include "service/Config.h"
#include "ui/Input.h"
#include "ui/Pictures.h"
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

namespace App {

namespace {
constexpr double MAX_TICK = 1.0 / 3.0; // a long stall advances app time by this much at most
}

Runtime::Runtime(Options o)
    : options(std::move(o)) {}

Runtime::~Runtime() {
    // A shown window reports a change of visibility while it is destroyed.
    if (window)
        window->disconnect(this);
    if (engine)
        engine->SaveStatus()->SetOnChange({}); // the stores' writers may outlive the folder
    engine.reset();
    window.reset();
    qml.reset();
    Ui::Pictures::KeepOnDisk({}); // the folder is this run's
}

bool Runtime::Start(QString* error) {
    const QString root = options.dataDir.isEmpty() ? Platform::DataFolder::DefaultPath() : options.dataDir;
    data = std::make_unique<Platform::DataFolder>(root);
    if (!data->Open(error))
        return false;
    // Pictures decoded in an earlier run are read back instead of drawn again.
    Ui::Pictures::KeepOnDisk(data->Path(QStringLiteral("cache/pictures")));

    Host::Engine::Services services;
    services.clock =
        options.now ? std::make_unique<Platform::Clock>(*options.now) : std::make_unique<Platform::Clock>();
    services.settings = std::make_unique<Platform::Settings>(data->Path(QStringLiteral("settings.db")));
    services.dataRoot = data->Root();
    services.seed = options.seed;
    services.platform = platformFactory;

    qml = std::make_unique<QQmlEngine>();
    qml->addImportPath(QStringLiteral(":/"));
    engine = std::make_unique<Host::Engine>(std::move(services), qml.get());
    const bool opensScene = !options.selfTest && !options.startScene.isEmpty();
    // The first scene and its imports compile on the QML loader's thread while the window
    // and the services are made; loading it below waits only for what is left of that.
    if (opensScene) {
        engine->Scenes().PrepareScene(options.startScene);
        // Its first frame waits for its backdrop: that is drawn (or read back from the folder)
        // on a worker meanwhile, at the size the window will give it.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double ratio = screen ? screen->devicePixelRatio() : 1.0;
        for (const ScenePicture& picture : FirstPictures(options.startScene, options.size, ratio))
            Ui::Pictures::Prefetch(picture.path, picture.pixels, true);
    }
    window = std::make_unique<QQuickWindow>();
    window->setTitle(QStringLiteral("Velmora"));
    window->setColor(QColor(0x2b, 0x1f, 0x18));
    window->resize(options.size);
    stage = new Host::Stage(window.get());
    engine->SetRoots(stage->SceneLayer(), stage->PersistentLayer());
    // A store still failing when a run ends (a crash, a kill, a quit on a full disk) lost its
    // newest changes: the lock's note says which, so the next run tells the user.
    engine->SaveStatus()->ReportLostLastTime(data->UnsavedLastTime());
    engine->SaveStatus()->SetOnChange(
        [folder = data.get()](const QStringList& failing) { folder->NoteUnsaved(failing); });
    engine->SetService<Platform::Secrets>(Platform::MakeSecrets(data->Root(), !options.dataDir.isEmpty()));
    DeepSeek::Config::BindKey(true); // a key stored before keys were bound: to the endpoint stored now
    engine->SetService<Platform::HttpClient>(std::make_shared<Platform::NetworkHttpClient>());
    engine->SetService<Platform::AudioEngine>(
        audioOpening.valid() ? audioOpening.get() : std::make_shared<Platform::AudioEngine>());
    if (!options.devPasswordHash.isEmpty())
        engine->SetService(std::make_shared<DeepSeek::DevPassword::StartupHash>(options.devPasswordHash));
    Ui::Input::Get()->Attach(window.get());
    connect(window.get(), &QWindow::visibilityChanged, this, &Runtime::OnVisibility);
    if (opensScene && !engine->Scenes().LoadScene(options.startScene)) {
        if (error)
            *error = QStringLiteral("the scene %1 can't be loaded").arg(options.startScene);
        return false;
    }
    return true;
}

bool Runtime::AlreadyRunning() const {
    return data && data->HeldByAnother();
}

void Runtime::RunRealTime() {
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(16);
    sinceTick.start();
    connect(&ticker, &QTimer::timeout, this, [this] {
        const double elapsed = double(sinceTick.nsecsElapsed()) / 1e9;
        sinceTick.restart();
        Tick(std::min(elapsed, MAX_TICK));
    });
    ticker.start();
}

void Runtime::Tick(double seconds) {
    if (!engine || engine->IsQuitting())
        return;
    engine->Tick(seconds);
    // On the loopback device this renders the tick's share of the mix; on a card it reports
    // the one-shots that ended.
    if (auto* audio = engine->Service<Platform::AudioEngine>())
        audio->Update(seconds);
}

void Runtime::OnVisibility() {
    const bool hidden = window->visibility() == QWindow::Minimized || window->visibility() == QWindow::Hidden;
    if (hidden == isPaused || engine->IsQuitting())
        return;
    isPaused = hidden;
    engine->Pause(hidden);
}

void Runtime::Quit() {
    if (!engine || engine->IsQuitting())
        return;
    ticker.stop();
    engine->Quit();
    if (!engine->EverythingSaved())
        qCCritical(lcStore).noquote() << "not everything could be saved:"
                                      << engine->SaveStatus()->FailingStores().join(QStringLiteral(", "));
    QCoreApplication::quit();
}

bool Runtime::SelfTest() {
    static int warnings = 0;
    warnings = 0;
    QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                ++warnings;
            fprintf(stderr, "%s\n", qPrintable(m));
        });
    bool ok = true;
    for (const char* name : {"LoadingScene", "MainScene", "VN"}) {
        const int before = warnings;
        const bool loaded = engine->Scenes().LoadScene(QString::fromLatin1(name));
        for (int i = 0; i < 10; ++i)
            Tick(1.0 / 60.0);
        const bool clean = loaded && warnings == before;
        fprintf(stderr, "self-test: %s %s\n", name, clean ? "ok" : "FAILED");
        ok = ok && clean;
    }
    engine->Quit();
    qInstallMessageHandler(previous);
    return ok;
}

} // namespace App
