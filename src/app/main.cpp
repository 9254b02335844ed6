#include "app/MeasureHook.h"
#include "app/Options.h"
#include "app/QmlPlugins.h"
#include "app/QuitSignals.h"
#include "app/Runtime.h"
#include "app/StartErrorWindow.h"
#include "platform/AudioEngine.h"
#include "platform/DataFolder.h"
#include "platform/Heap.h"
#include "platform/Log.h"
#include "ui/Theme.h"
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QThreadPool>
#include <future>
#include <sys/prctl.h>

int main(int argc, char** argv) {
    // Picture decoding and the other workers would each take an allocator arena of their own
    // and keep what they freed in it: about 13 MB after start. Two arenas are shared by all.
    Platform::Heap::LimitArenas(2);
#ifdef NDEBUG
    // No core file may hold the API key or the user's words: the release build is not dumpable
    // (this also keeps other processes of the user from attaching to it).
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
    // The options are read before the application exists, so that --help and a bad option
    // answer without a display.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    App::Options options;
    QString error;
    if (!options.Parse(args, &error)) {
        fprintf(stderr, "velmora: %s\n", qPrintable(error));
        return 2;
    }
    if (options.help) {
        fputs(qPrintable(App::Options::Help(App::Options::Program::App)), stdout);
        return 0;
    }

    Platform::Log::SetVerbose(options.verbose); // before the audio's thread writes its lines
    // The first frame waits for neither the audio device (ALSA's configuration and OpenAL's
    // mixer, about 10 ms) nor the list of fonts (fontconfig's, about 5 ms): both are read on
    // threads of their own while the application, the window and the first scene are made.
    auto audio = std::async(std::launch::async, [] { return std::make_shared<Platform::AudioEngine>(); });
    QGuiApplication app(argc, argv);
    auto fonts = std::async(std::launch::async, [] { QFontDatabase::families(); });
    // Qt's raster painting splits every tall fill and picture over the shared thread pool; the
    // wake-ups of that many threads cost more than they save for what this window draws, at
    // rest and while a reply is typed. Two helper threads are kept (one slowed the first start).
    QThreadPool::globalInstance()->setMaxThreadCount(2);
    QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QGuiApplication::setFont(Ui::Theme::Font(36));

    App::Runtime runtime(options);
    runtime.SetAudioOpening(std::move(audio));
    // SIGINT, SIGTERM and SIGHUP quit with the quit hooks run, like closing the window. The
    // handlers come before the start, so that a signal while the scene loads is not fatal: it
    // waits in the handlers' socket and quits once an event loop runs (the start error's
    // window included, which has no runtime to quit).
    App::QuitSignals quitSignals([&] {
        runtime.Quit();
        QCoreApplication::quit();
    });
    if (!runtime.Start(&error)) {
        fprintf(stderr, "velmora: %s\n", qPrintable(error));
        if (runtime.AlreadyRunning())
            App::ShowStartError(
                QStringLiteral("Velmora 已经开着了"),
                QStringLiteral("同一个数据文件夹只能由一个 Velmora 打开，请回到已经打开的窗口。\n\n") +
                    QDir::toNativeSeparators(options.dataDir.isEmpty() ? Platform::DataFolder::DefaultPath()
                                                                       : options.dataDir));
        else
            App::ShowStartError(QStringLiteral("Velmora 没能启动"), error);
        return 1;
    }
    if (options.selfTest)
        return runtime.SelfTest() ? 0 : 1;

    QObject::connect(&app, &QGuiApplication::lastWindowClosed, [&] { runtime.Quit(); });

    // The main scene loads from the loading scene's ticks, and the first frame comes after
    // show(): the hook sees both.
    std::unique_ptr<App::MeasureHook> measure;
    if (options.measure)
        measure = std::make_unique<App::MeasureHook>(runtime);
    runtime.RunRealTime();
    runtime.Window().show();
    return app.exec();
}
