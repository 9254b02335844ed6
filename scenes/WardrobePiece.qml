import QtQuick
import Velmora.Host

// One wardrobe drawing in the room at its rectangle; the wardrobe switches it on and off.
SceneObject {
    id: root
    required property string file
    required property rect area
    x: area.x
    y: area.y
    width: area.width
    height: area.height
    objectName: "wear_" + file
    active: false

    Piece {
        file: root.visible ? "wardrobe/" + root.file + ".svg" : ""
        area: Qt.rect(0, 0, root.width, root.height)
    }
}
