#include "app/Options.h"
#include "app/QmlPlugins.h"
#include "app/QuitSignals.h"
#include "app/Runtime.h"
#include "platform/Log.h"
#include "ui/Theme.h"
#include <QGuiApplication>
#include <QQuickWindow>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QGuiApplication::setFont(Ui::Theme::Font(36));

    App::Options options;
    QString error;
    if (!options.Parse(app.arguments().mid(1), &error)) {
        fprintf(stderr, "velmora: %s\n", qPrintable(error));
        return 2;
    }
    Platform::Log::SetVerbose(options.verbose);

    App::Runtime runtime(options);
    if (!runtime.Start(&error)) {
        fprintf(stderr, "velmora: %s\n", qPrintable(error));
        return 1;
    }
    if (options.selfTest)
        return runtime.SelfTest() ? 0 : 1;

    // Closing the window, SIGINT and SIGTERM all quit with the quit hooks run.
    App::QuitSignals quitSignals([&] { runtime.Quit(); });
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, [&] { runtime.Quit(); });

    runtime.RunRealTime();
    runtime.Window().show();
    return app.exec();
}
