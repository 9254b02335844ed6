import QtQuick
import Velmora.Host
import Velmora.Character

// Brimmo at its place in the room: the drawings (the slots in front of the desk go to
// `front`), the state machine, the driver of blinks, touches, thinking and speaking, and the
// invisible touch image over the head and body.
SceneObject {
    id: root
    objectName: "character"
    required property Item front
    readonly property BrimmoLayers drawings: layers
    readonly property Animator animator: stateMachine
    x: 280
    y: 480
    width: 720
    height: 960

    BrimmoLayers {
        id: layers
        front: root.front
    }
    BrimmoAnimator {
        id: stateMachine
        objectName: "animator"
        b: layers
    }
    AnimController {
        objectName: "animController"
        touchArea: touchImage
    }
    Rectangle {
        id: touchImage
        objectName: "touchArea"
        parent: root.front
        // Over the head and the body above the desk, in the character's viewBox.
        x: 150
        y: 80
        width: 430
        height: 620
        color: "transparent"
        TouchArea { id: touch }
        MouseArea {
            anchors.fill: parent
            onPressed: touch.OnPointerDown()
            onReleased: touch.OnPointerUp()
            onCanceled: touch.OnPointerUp()
        }
    }
}
