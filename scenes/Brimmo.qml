import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Character

// Brimmo at its place in the room: the drawings (the slots in front of the desk go to
// `front`), the state machine, the driver of blinks, touches, thinking and speaking, and the
// invisible touch image over the head and body, with the three touch buttons of the head,
// chest and hand over it (they take the clicks there; the touch image keeps the rest).
SceneObject {
    id: root
    objectName: "character"
    required property Item front
    readonly property BrimmoLayers drawings: layers
    readonly property Animator animator: stateMachine
    readonly property Button headButton: headTouch
    readonly property Button chestButton: chestTouch
    readonly property Button handButton: handTouch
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
            // The left sleeve, a part of the figure that the touch buttons leave to the hold.
            Item { objectName: "sleeveTouch"; x: 0; y: 380; width: 80; height: 200 }
        }
    }
    // In the character's viewBox, like the touch image; they follow the figure at any size.
    Button {
        id: headTouch
        z: 1 // above the touch image, whichever is parented first
        objectName: "headClickButton"
        parent: root.front
        x: 120; y: 50; width: 480; height: 370
        Accessible.role: Accessible.Button
        Accessible.name: "Brimmo 的头"
    }
    Button {
        id: chestTouch
        z: 1 // above the touch image, whichever is parented first
        objectName: "chestClickButton"
        parent: root.front
        x: 230; y: 420; width: 260; height: 220
        Accessible.role: Accessible.Button
        Accessible.name: "Brimmo 的胸口"
    }
    Button {
        id: handTouch
        z: 1 // above the touch image, whichever is parented first
        objectName: "handClickButton"
        parent: root.front
        x: 180; y: 640; width: 360; height: 100
        Accessible.role: Accessible.Button
        Accessible.name: "Brimmo 的手"
    }
}
