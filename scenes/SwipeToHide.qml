import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Frame

// Swipe down over the room to hide the interface, up (or a tap, or the return button) to
// bring it back. The main screen also keeps running and keeps the screen awake.
SceneObject {
    id: root
    objectName: "swipeToHide"
    anchors.fill: parent
    z: 900

    /// The group alpha of the interface that fades.
    required property GroupAlpha uiGroup
    /// Panels that stop the gesture while one of them is open.
    property alias panels: fade.checkPanels

    BackgroundRunner {}

    // The wall and the window above Brimmo, where a swipe starts and must stay.
    Item {
        id: swipeArea
        objectName: "swipeArea"
        x: 0
        y: 100
        width: parent.width
        height: 380
    }

    VButton {
        id: returnButton
        objectName: "returnButton"
        anchors.right: parent.right
        anchors.rightMargin: 40
        y: 56
        width: 200
        text: "返回"
        icon: "qrc:/assets/art/ui/icons/back.svg"
        Accessible.name: "返回界面"
        onClicked: fade.OnReturnButtonClicked()
    }

    UIFadeController {
        id: fade
        targetGroup: root.uiGroup
        dragArea: swipeArea
        returnButton: returnButton
    }
}
