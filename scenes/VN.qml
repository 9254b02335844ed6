import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Frame

// The story scene: the balcony backdrop and the dialogue box, empty until a story plays.
SceneObject {
    id: root
    objectName: "VN"
    width: 1080
    height: 1920

    Piece { objectName: "backdrop"; file: "vn/backdrop.svg"; area: Qt.rect(0, 0, 1080, 1920) }
    Piece { objectName: "dialogueBox"; file: "vn/dialogue_box.svg"; area: Qt.rect(40, 1400, 1000, 460) }

    VButton {
        objectName: "back_to_main"
        x: 40
        y: 56
        text: "返回"
        icon: "qrc:/assets/art/ui/icons/back.svg"
        ButtonCooldown {
            onAccepted: backTransition.OnClickGoToTargetScene()
        }
        SceneTransitionButton {
            id: backTransition
            targetSceneName: "MainScene"
        }
    }
    ScreenFrame {}
}
