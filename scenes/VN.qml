import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Frame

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

    VButton {
        objectName: "back_to_main"
        x: 40
        y: 56
        text: "返回"
        icon: "qrc:/art/ui/icons/back.svg"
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
