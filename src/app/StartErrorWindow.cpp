/*
 * Shows a start failure in a window built from QML text held in the program, and runs an event
 * loop of its own until that window is hidden. It needs the application object to exist, but no
 * other part of the app's run.
 */
#include "app/StartErrorWindow.h"
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <memory>

namespace App {

namespace {

// Plain QtQuick in the Theme's colours: the window must show even when the app's own scenes
// are what failed.
constexpr char WINDOW_QML[] = R"(
import QtQuick
import QtQuick.Window
import Velmora.Ui

Window {
    id: root
    required property string title
    required property string detail
    width: 460
    height: column.implicitHeight + 64
    minimumWidth: 360
    minimumHeight: height
    color: Theme.paper
    visible: true

    Column {
        id: column
        x: 32
        y: 32
        width: parent.width - 64
        spacing: 16
        Text {
            width: parent.width
            text: root.title
            color: Theme.inkDeep
            font.pixelSize: 22
            font.bold: true
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width
            text: root.detail
            color: Theme.ink
            font.pixelSize: 16
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Rectangle {
            anchors.right: parent.right
            width: 120
            height: 44
            radius: 12
            color: press.pressed ? Qt.darker(Theme.oat, 1.1) : Theme.oat
            border.color: Theme.outline
            border.width: 2
            Accessible.role: Accessible.Button
            Accessible.name: "好"
            Text {
                anchors.centerIn: parent
                text: "好"
                color: Theme.inkDeep
                font.pixelSize: 18
            }
            MouseArea {
                id: press
                anchors.fill: parent
                onClicked: root.close()
            }
        }
    }
    Shortcut { sequences: ["Return", "Escape"]; onActivated: root.close() }
}
)";

} // namespace

void ShowStartError(const QString& title, const QString& detail) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    // Declared before the component and the window so that it is destroyed last: both depend on
    // it.
    QQmlEngine engine;
    // Lets the QML text find the Velmora.Ui module, which is where Theme comes from.
    engine.addImportPath(QStringLiteral(":/"));
    QQmlComponent component(&engine);
    component.setData(WINDOW_QML, QUrl(QStringLiteral("qrc:/StartErrorWindow.qml")));
    // Both properties are `required`, so they must be given at creation; set afterwards, they
    // would come too late and creation would fail.
    std::unique_ptr<QObject> window(component.createWithInitialProperties(
        {{QStringLiteral("title"), title}, {QStringLiteral("detail"), detail}}));
    // Creation gives null when the QML has an error. Entering the loop then would wait for a
    // window that can't be closed.
    if (!window)
        return;
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    // The root declares a `title` of its own for the heading, so the title bar's text is set
    // through the window class.
    quick->setTitle(QStringLiteral("Velmora"));
    // The window is already visible from its QML, but it can't be closed by the user before exec()
    // handles events, so the connection is in time.
    QObject::connect(quick, &QWindow::visibleChanged, qApp, [quick] {
        if (!quick->isVisible())
            QGuiApplication::quit();
    });
    QGuiApplication::exec();
}

} // namespace App
