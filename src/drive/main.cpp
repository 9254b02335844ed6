// velmora-drive: the real app without a display, on a stepped clock, driven by a script on
// standard input. Results go to standard output; failures and the log to standard error.
#include "app/Options.h"
#include "app/QmlPlugins.h"
#include "app/Runtime.h"
#include "drive/ChatStandIn.h"
#include "drive/Driver.h"
#include "drive/QmlWarnings.h"
#include "host/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PlatformStandIn.h"
#include "ui/Theme.h"
#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QStyleHints>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Returns the exit code, so that main can print the reason and leave in one statement.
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
    // --platform FILE is the driver's alone (the app always runs the default stand-in), and
    // Qt would take it for its own -platform: take it out before the application sees it.
    std::vector<char*> args(argv, argv + argc);
    QString platformFile;
    // The search starts after the program name and takes the first match only.
    if (auto at = std::find_if(args.begin() + 1, args.end(),
                               [](const char* a) { return std::string_view(a) == "--platform"; });
        at != args.end()) {
        if (at + 1 == args.end())
            return Fail(QStringLiteral("--platform needs a script"));
        platformFile = QString::fromLocal8Bit(*(at + 1));
        // Removes the option and its value together, or the file name would stay behind as a stray
        // argument.
        args.erase(at, at + 2);
    }
    // Counted before the closing null is added, as argc leaves out argv's terminator.
    // QGuiApplication keeps referring to both `count` and the array, so they are declared before
    // it and outlive it.
    int count = int(args.size());
    args.push_back(nullptr);
    QGuiApplication app(count, args.data());
    // Must come before any settings key is built, since keys such as the chat address below begin
    // with this name.
    QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QGuiApplication::setFont(Ui::Theme::Font(36));
    // A flash time of 0 stops the text cursor from blinking, so pictures don't depend on when they
    // are taken.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    // In place before the runtime starts, so that warnings from loading the QML count too.
    Drive::QmlWarnings::Install();

    // Stays at its default without --platform. The factory below captures it by reference, so it
    // has to live until Start has run.
    Platform::PlatformStandIn::Script platformScript;
    if (!platformFile.isEmpty()) {
        const auto bytes = Platform::Files::Read(platformFile);
        if (!bytes)
            return Fail(QStringLiteral("--platform: can't read ") + platformFile);
        QString why;
        auto parsed = Platform::PlatformStandIn::ParseScript(*bytes, &why);
        if (!parsed)
            return Fail(why);
        platformScript = *parsed;
    }

    App::Options options;
    QString error;
    // arguments() no longer holds the options that Qt took for itself; mid(1) drops the program
    // name.
    if (!options.Parse(app.arguments().mid(1), &error, App::Options::Program::Drive))
        return Fail(error);
    // Answered before the data folder is checked, so that help works without any other option.
    if (options.help) {
        fputs(qPrintable(App::Options::Help(App::Options::Program::Drive)), stdout);
        return 0;
    }
    if (options.dataDir.isEmpty())
        return Fail(QStringLiteral("--data-dir is required: the driver never touches the real data folder"));
    // A fixed starting time makes runs without a given time begin at the same moment.
    if (!options.now)
        options.now = QDateTime(QDate(2026, 2, 14), QTime(9, 0));
    options.startScene.clear(); // scenes open from the script
    Platform::Log::SetVerbose(options.verbose);

    std::unique_ptr<Drive::ChatStandIn> standIn;
    if (!options.chatService.isEmpty()) {
        standIn = std::make_unique<Drive::ChatStandIn>();
        // The script is loaded first, so a bad one fails before anything listens. Whichever step
        // fails leaves its reason in `error`.
        if (!standIn->LoadScript(options.chatService, &error) || !standIn->Listen(&error))
            return Fail(error);
    }

    App::Runtime runtime(options);
    std::shared_ptr<Platform::PlatformStandIn> platform;
    // Set before Start. The factory keeps a second owner in `platform`, so the driver can be
    // handed the same object afterwards.
    runtime.SetPlatformFactory(
        [&](const Platform::Clock& clock, const QString& root, std::shared_ptr<Platform::SaveStatus> status) {
            platform = std::make_shared<Platform::PlatformStandIn>(
                QDir(root).filePath(QStringLiteral("platform_standin.json")), clock, platformScript, status);
            return platform;
        });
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
    driver.SetPlatform(platform.get());
    int code = driver.Run(script);
    // A script may end without `quit`; the test keeps Quit from running twice when it did not.
    if (!driver.HasQuit())
        runtime.Quit();
    // Asked after Quit, so what was saved on the way out is included. It only warns and leaves the
    // exit code alone.
    if (!runtime.Engine().EverythingSaved())
        fprintf(stderr, "velmora-drive: warning: not everything was saved (%s)\n",
                qPrintable(runtime.Engine().SaveStatus()->FailingStores().join(QStringLiteral(", "))));
    // Even one warning fails the run: a script that returned 0 exits with 1.
    if (const int warnings = Drive::QmlWarnings::Count()) {
        fprintf(stderr, "velmora-drive: %d QML warning(s)\n", warnings);
        code = 1;
    }
    return code;
}
