import QtQuick
import Velmora.Host
import Velmora.Ui

// The first scene: the title while the app gets ready, then the main scene.
SceneObject {
    id: root
    width: 1080
    height: 1920

    Rectangle {
        anchors.fill: parent
        color: Theme.wall
    }
    Text {
        anchors.centerIn: parent
        text: "Velmora"
        color: Theme.ink
        font: Theme.titleFont
    }
    SceneOpener {
        sceneName: "MainScene"
        delay: 1
    }
}
