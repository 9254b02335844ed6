import QtQuick
import Velmora.Host

// The story scene: the balcony backdrop and the dialogue box, empty until a story plays.
SceneObject {
    id: root
    objectName: "VN"
    width: 1080
    height: 1920

    Piece { objectName: "backdrop"; file: "vn/backdrop.svg"; area: Qt.rect(0, 0, 1080, 1920) }
    Piece { objectName: "dialogueBox"; file: "vn/dialogue_box.svg"; area: Qt.rect(40, 1400, 1000, 460) }
}
