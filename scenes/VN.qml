import QtQuick
import Velmora.Host
import Velmora.Ui

// The story scene.
SceneObject {
    id: root
    objectName: "VN"
    width: 1080
    height: 1920

    Rectangle {
        anchors.fill: parent
        color: Theme.oat
    }
}
