import QtQuick
import Velmora.Host
import Velmora.Ui

// The main screen: the room with Brimmo and the chat.
SceneObject {
    id: root
    objectName: "MainScene"
    width: 1080
    height: 1920

    Rectangle {
        anchors.fill: parent
        color: Theme.wall
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 160
        text: "Velmora"
        color: Theme.ink
        font: Theme.titleFont
    }

    ChatPanel {}
    SettingsPanel {}
}
