#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>

// Every test binary runs with a GUI application on the offscreen platform, so that items,
// fonts and scenes work without a display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    // The compiled QML that tests cache is kept beside the test binary, not in the user's
    // cache: another build of the project under the same user caches other scenes under the
    // same resource paths and application name, and loading those crashed the type loader.
    qputenv("XDG_CACHE_HOME",
            QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/.cache")));
    QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
