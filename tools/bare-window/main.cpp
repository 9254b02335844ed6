// velmora-bare: the least a Qt Quick window of the app's size costs, for tools/measure-window
// to set beside the app. One picture drawn at its size and one animation that never stops;
// with --clips it also holds the given music clips decoded, as the app's player holds them,
// decoded once the window is usable.
// It writes the same marks as the app's --measure, its one scene being named "bare".
#include "app/MeasureProbe.h"
#include "platform/AudioClip.h"
#include "platform/AudioEngine.h"
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr char SCENE[] = R"(
import QtQuick
Item {
    anchors.fill: parent
    Image {
        anchors.centerIn: parent
        source: "qrc:/assets/art/character/body.svg"
        sourceSize.width: 420
        transform: Translate { id: shift }
    }
    SequentialAnimation {
        running: true
        loops: Animation.Infinite
        NumberAnimation { target: shift; property: "y"; to: 6; duration: 1600; easing.type: Easing.InOutSine }
        NumberAnimation { target: shift; property: "y"; to: 0; duration: 1600; easing.type: Easing.InOutSine }
    }
}
)";

int Usage() {
    fputs("Usage: velmora-bare [--size WxH] [--clips PATH|PATH...]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QSize size(540, 960);
    QStringList clipPaths;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList wh = args[++i].split(u'x');
            size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
            if (size.isEmpty())
                return Usage();
        } else if (args[i] == QLatin1String("--clips") && i + 1 < args.size()) {
            clipPaths = args[++i].split(u'|', Qt::SkipEmptyParts);
        } else {
            return Usage();
        }
    }

    QQuickWindow window;
    window.setTitle(QStringLiteral("Velmora (bare)"));
    window.setColor(QColor(0x2b, 0x1f, 0x18));
    window.resize(size);
    App::MeasureProbe probe(&window);
    probe.SetFollowedScene(QStringLiteral("bare"));

    QQmlEngine qml;
    probe.LoadStarted(QStringLiteral("bare"));
    QQmlComponent component(&qml);
    component.setData(SCENE, QUrl(QStringLiteral("qrc:/bare.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto* item = qobject_cast<QQuickItem*>(root.get());
    if (!item) {
        fprintf(stderr, "velmora-bare: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    item->setParentItem(window.contentItem());
    probe.Loaded(QStringLiteral("bare"));

    // The clips are decoded once the window is usable, so that the first frame and the
    // start are the window's own; `music-bytes` tells that they are held.
    Platform::AudioEngine audio;
    std::vector<std::unique_ptr<Platform::AudioClip>> clips;
    QObject::connect(&probe, &App::MeasureProbe::usable, &app, [&] {
        qint64 bytes = 0;
        for (const QString& path : std::as_const(clipPaths)) {
            auto& clip = clips.emplace_back(std::make_unique<Platform::AudioClip>(audio, path));
            if (!clip->Load()) {
                fprintf(stderr, "velmora-bare: can't decode %s\n", qPrintable(path));
                QCoreApplication::exit(1);
                return;
            }
            bytes += clip->DecodedBytes();
        }
        App::MeasureProbe::Mark(QStringLiteral("music-bytes"), QString::number(bytes));
    });
    window.show();
    return app.exec();
}
