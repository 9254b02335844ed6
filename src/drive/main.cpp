// velmora-drive: the real app without a display, on a stepped clock, driven by a script on
// standard input. Results go to standard output; failures and the log to standard error.
#include "app/Options.h"
#include "app/QmlPlugins.h"
#include "app/Runtime.h"
#include "drive/ChatStandIn.h"
#include "drive/Driver.h"
#include "drive/QmlWarnings.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "ui/Theme.h"
#include <QGuiApplication>
#include <QQuickWindow>
#include <QStyleHints>
#include <cstdio>

namespace {

int Fail(const QString& why) {
    fprintf(stderr, "velmora-drive: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // Pixel-identical pictures need the software renderer; both must be set before the
    // application exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QGuiApplication::setFont(Ui::Theme::Font(36));
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    Drive::QmlWarnings::Install();

    App::Options options;
    QString error;
    if (!options.Parse(app.arguments().mid(1), &error, App::Options::Program::Drive))
        return Fail(error);
    if (options.help) {
        fputs(qPrintable(App::Options::Help(App::Options::Program::Drive)), stdout);
        return 0;
    }
    if (options.dataDir.isEmpty())
        return Fail(QStringLiteral("--data-dir is required: the driver never touches the real data folder"));
    if (!options.now)
        options.now = QDateTime(QDate(2026, 2, 14), QTime(9, 0));
    options.startScene.clear(); // scenes open from the script
    Platform::Log::SetVerbose(options.verbose);

    std::unique_ptr<Drive::ChatStandIn> standIn;
    if (!options.chatService.isEmpty()) {
        standIn = std::make_unique<Drive::ChatStandIn>();
        if (!standIn->LoadScript(options.chatService, &error) || !standIn->Listen(&error))
            return Fail(error);
    }

    App::Runtime runtime(options);
    if (!runtime.Start(&error))
        return Fail(error);
    if (standIn) {
        runtime.Engine().Settings().SetString(QGuiApplication::applicationName() +
                                                  QStringLiteral("_DeepSeekApiUrl"),
                                              standIn->Url().toString());
        runtime.Engine().Settings().Save();
    }
    runtime.Window().show();

    QTextStream script(stdin);
    Drive::Driver driver(runtime.Engine(), runtime.Window(), standIn.get(), [&] { runtime.Quit(); });
    int code = driver.Run(script);
    if (!driver.HasQuit())
        runtime.Quit();
    if (const int warnings = Drive::QmlWarnings::Count()) {
        fprintf(stderr, "velmora-drive: %d QML warning(s)\n", warnings);
        code = 1;
    }
    return code;
}
