#include <QGuiApplication>
#include <gtest/gtest.h>

// Every test binary runs with a GUI application on the offscreen platform, so that items,
// fonts and scenes work without a display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // No compiled QML from the user's cache: another build of the project under the same
    // user caches its own scenes under the same resource paths and application name, and
    // loading those crashed the type loader.
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
