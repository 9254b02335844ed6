import QtQuick
import Velmora.Host
import Velmora.Character

// A stand-in Brimmo of plain shapes with the state machine the character's drivers expect:
// each pose differs in a still picture (eyes, mouth, cheeks, arms, head, props).
SceneObject {
    id: root
    objectName: "CharacterScene"
    width: 600
    height: 800

    Rectangle { anchors.fill: parent; color: "#f1e6d3" }

    SceneObject {
        id: brimmo
        objectName: "brimmo"
        x: 150; y: 120; width: 300; height: 600

        Item {
            id: torso
            x: 40; y: 260; width: 220; height: 300
            transformOrigin: Item.Bottom
            Breath { breathAmplitude: 0.01; floatAmplitude: 0 }
            Rectangle { anchors.fill: parent; radius: 60; color: "#8fa8c0"; border.color: "#5b4032"; border.width: 6 }
            Rectangle { x: 80; y: 0; width: 60; height: 160; color: "#fbf6ec"; border.color: "#5b4032"; border.width: 4 }
            Rectangle { x: 98; y: 10; width: 24; height: 120; radius: 6; color: "#a7b89a" }
            Rectangle { id: clipboard; x: 50; y: 120; width: 120; height: 150; radius: 10; color: "#e9dcc6"
                opacity: 0; border.color: "#5b4032"; border.width: 4 }
        }
        Rectangle {
            id: leftArm
            x: 10; y: 280; width: 50; height: 200; radius: 25
            color: "#8fa8c0"; border.color: "#5b4032"; border.width: 6
            transformOrigin: Item.Top
            Rectangle { x: 5; y: 160; width: 40; height: 40; radius: 20; color: "#fbf6ec" }
        }
        Rectangle {
            id: rightArm
            x: 240; y: 280; width: 50; height: 200; radius: 25
            color: "#8fa8c0"; border.color: "#5b4032"; border.width: 6
            transformOrigin: Item.Top
            Rectangle { x: 5; y: 160; width: 40; height: 40; radius: 20; color: "#fbf6ec" }
        }
        Item {
            id: head
            x: 20; y: 20; width: 260; height: 250
            Rectangle { anchors.fill: parent; radius: 90; color: "#fbf6ec"; border.color: "#5b4032"; border.width: 6 }
            Rectangle { x: 0; y: 30; width: 260; height: 46; radius: 20; color: "#e97f6a"; border.color: "#5b4032"; border.width: 5 }
            Item {
                id: eyesOpen
                Rectangle { x: 70; y: 120; width: 30; height: 40; radius: 15; color: "#4a362b" }
                Rectangle { x: 160; y: 120; width: 30; height: 40; radius: 15; color: "#4a362b" }
            }
            Item {
                id: eyesClosed
                opacity: 0
                Rectangle { x: 62; y: 138; width: 46; height: 8; radius: 4; color: "#4a362b" }
                Rectangle { x: 152; y: 138; width: 46; height: 8; radius: 4; color: "#4a362b" }
            }
            Rectangle { id: blush; x: 40; y: 170; width: 180; height: 30; radius: 15; color: "#e97f6a"; opacity: 0 }
            Rectangle { id: mouthClosed; x: 110; y: 190; width: 40; height: 8; radius: 4; color: "#4a362b" }
            Rectangle { id: mouthOpen; x: 108; y: 178; width: 44; height: 44; radius: 22; color: "#7a3a2b"; opacity: 0 }
            Rectangle { id: mouthSmile; x: 100; y: 176; width: 60; height: 30; radius: 15; color: "#4a362b"; opacity: 0 }
        }
        Rectangle {
            id: thought
            x: 240; y: -40; width: 90; height: 60; radius: 30; opacity: 0
            color: "#fbf6ec"; border.color: "#5b4032"; border.width: 4
            FloatJitter { amplitudeX: 3; amplitudeY: 3 }
        }

        Animator {
            id: animator
            objectName: "animator"
            parameters: [
                AnimatorParameter { name: "idleSpeed"; kind: AnimatorParameter.Float; value: 1 },
                AnimatorParameter { name: "blink" },
                AnimatorParameter { name: "smile" },
                AnimatorParameter { name: "betouched" },
                AnimatorParameter { name: "touchdone" },
                AnimatorParameter { name: "openmouth" },
                AnimatorParameter { name: "speak" },
                AnimatorParameter { name: "closemouth" },
                AnimatorParameter { name: "HeadClick" },
                AnimatorParameter { name: "ChestClick" },
                AnimatorParameter { name: "HandClick" },
                AnimatorParameter { name: "Supervision"; kind: AnimatorParameter.Bool },
                AnimatorParameter { name: "RandomAnim1"; kind: AnimatorParameter.Bool },
                AnimatorParameter { name: "RandomAnim2"; kind: AnimatorParameter.Bool }
            ]
            AnimatorLayer {
                name: "Base Layer"
                entry: "idle"
                states: [
                    AnimatorState { name: "idle"; duration: 4; loop: true; speedParameter: "idleSpeed"
                        AnimatorTrack { target: head; property: "y"; times: [0, 2, 4]; values: [20, 26, 20]; ease: AnimatorTrack.InOut }
                    },
                    AnimatorState { name: "Idle"; duration: 0.1 },
                    AnimatorState { name: "thinking"; duration: 2; loop: true; speedParameter: "idleSpeed"
                        AnimatorTrack { target: thought; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: rightArm; property: "rotation"; times: [0, 1, 2]; values: [150, 140, 150]; ease: AnimatorTrack.InOut }
                        AnimatorTrack { target: head; property: "rotation"; times: [0]; values: [-8] }
                    },
                    AnimatorState { name: "supervise"; duration: 1; loop: true
                        AnimatorTrack { target: clipboard; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: leftArm; property: "rotation"; times: [0]; values: [-40] }
                    },
                    AnimatorState { name: "ExitSupervision"; duration: 1
                        AnimatorTrack { target: clipboard; property: "opacity"; times: [0, 1]; values: [1, 0] }
                        AnimatorTrack { target: leftArm; property: "rotation"; times: [0, 1]; values: [-40, 0] }
                    },
                    AnimatorState { name: "stretch"; duration: 8
                        AnimatorTrack { target: leftArm; property: "rotation"; times: [0, 1, 7, 8]; values: [0, 160, 160, 0] }
                        AnimatorTrack { target: rightArm; property: "rotation"; times: [0, 1, 7, 8]; values: [0, -160, -160, 0] }
                    },
                    AnimatorState { name: "wave"; duration: 1; loop: true
                        AnimatorTrack { target: rightArm; property: "rotation"; times: [0, 0.5, 1]; values: [-130, -160, -130]; ease: AnimatorTrack.InOut }
                    },
                    AnimatorState { name: "Head_Clicked"; duration: 0.6
                        AnimatorTrack { target: head; property: "rotation"; times: [0, 0.2, 0.4, 0.6]; values: [0, 12, -12, 0] }
                    },
                    AnimatorState { name: "Chest_Clicked"; duration: 0.6
                        AnimatorTrack { target: torso; property: "rotation"; times: [0, 0.3, 0.6]; values: [0, -6, 0] }
                        AnimatorTrack { target: head; property: "y"; times: [0, 0.3, 0.6]; values: [20, 10, 20] }
                    },
                    AnimatorState { name: "Hand_Clicked"; duration: 0.6
                        AnimatorTrack { target: leftArm; property: "rotation"; times: [0, 0.3, 0.6]; values: [0, 60, 0] }
                    }
                ]
                transitions: [
                    AnimatorTransition { from: "Idle"; to: "idle"; hasExitTime: true; exitTime: 1 },
                    AnimatorTransition { from: "idle"; to: "thinking"; when: ["idleSpeed > 1"]; fade: 0.3 },
                    AnimatorTransition { from: "thinking"; to: "idle"; when: ["idleSpeed < 1.01"]; fade: 0.3 },
                    AnimatorTransition { from: "idle"; to: "supervise"; when: ["Supervision"]; fade: 0.3 },
                    AnimatorTransition { from: "thinking"; to: "supervise"; when: ["Supervision"]; fade: 0.3 },
                    AnimatorTransition { from: "supervise"; to: "idle"; when: ["!Supervision"]; fade: 0.3 },
                    AnimatorTransition { from: "supervise"; to: "stretch"; when: ["RandomAnim1"]; fade: 0.2 },
                    AnimatorTransition { from: "stretch"; to: "supervise"; when: ["!RandomAnim1"]; fade: 0.2 },
                    AnimatorTransition { from: "supervise"; to: "wave"; when: ["RandomAnim2"]; fade: 0.2 },
                    AnimatorTransition { from: "wave"; to: "supervise"; when: ["!RandomAnim2"]; fade: 0.2 },
                    AnimatorTransition { from: "ExitSupervision"; to: "idle"; hasExitTime: true; exitTime: 1 },
                    AnimatorTransition { to: "Head_Clicked"; when: ["HeadClick"]; fade: 0 },
                    AnimatorTransition { to: "Chest_Clicked"; when: ["ChestClick"]; fade: 0 },
                    AnimatorTransition { to: "Hand_Clicked"; when: ["HandClick"]; fade: 0 },
                    AnimatorTransition { from: "Head_Clicked"; to: "idle"; hasExitTime: true; exitTime: 1 },
                    AnimatorTransition { from: "Chest_Clicked"; to: "idle"; hasExitTime: true; exitTime: 1 },
                    AnimatorTransition { from: "Hand_Clicked"; to: "idle"; hasExitTime: true; exitTime: 1 }
                ]
            }
            AnimatorLayer {
                name: "Face"
                entry: "face_idle"
                states: [
                    AnimatorState { name: "face_idle"; duration: 1; loop: true },
                    AnimatorState { name: "blink"; duration: 0.25
                        AnimatorTrack { target: eyesOpen; property: "opacity"; times: [0, 0.05, 0.2, 0.25]; values: [1, 0, 0, 1] }
                        AnimatorTrack { target: eyesClosed; property: "opacity"; times: [0, 0.05, 0.2, 0.25]; values: [0, 1, 1, 0] }
                    },
                    AnimatorState { name: "smile"; duration: 0.5; loop: true
                        AnimatorTrack { target: mouthSmile; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: mouthClosed; property: "opacity"; times: [0]; values: [0] }
                    },
                    AnimatorState { name: "touched"; duration: 0.5; loop: true
                        AnimatorTrack { target: mouthSmile; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: mouthClosed; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: blush; property: "opacity"; times: [0]; values: [0.8] }
                        AnimatorTrack { target: eyesOpen; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: eyesClosed; property: "opacity"; times: [0]; values: [1] }
                    },
                    AnimatorState { name: "talk"; duration: 0.5
                        AnimatorTrack { target: mouthOpen; property: "opacity"; times: [0, 0.1, 0.35, 0.5]; values: [0, 1, 1, 0.6] }
                        AnimatorTrack { target: mouthClosed; property: "opacity"; times: [0, 0.1]; values: [1, 0] }
                    }
                ]
                transitions: [
                    AnimatorTransition { from: "face_idle"; to: "blink"; when: ["blink"]; fade: 0 },
                    AnimatorTransition { from: "blink"; to: "face_idle"; hasExitTime: true; exitTime: 1; fade: 0 },
                    AnimatorTransition { to: "smile"; when: ["smile"]; fade: 0.08 },
                    AnimatorTransition { to: "touched"; when: ["betouched"]; canTransitionToSelf: true; fade: 0.08 },
                    AnimatorTransition { to: "face_idle"; when: ["touchdone"]; fade: 0.15 },
                    AnimatorTransition { to: "talk"; when: ["openmouth"]; fade: 0.05 },
                    AnimatorTransition { to: "talk"; when: ["speak"]; canTransitionToSelf: true; fade: 0.05 },
                    AnimatorTransition { to: "face_idle"; when: ["closemouth"]; fade: 0.1 }
                ]
            }
        }
        AnimController {
            objectName: "animController"
            touchArea: touchImage
            systemPanel: settingsPanel
        }
        Rectangle {
            id: touchImage
            objectName: "touchArea"
            anchors.fill: parent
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

    SceneObject {
        id: settingsPanel
        objectName: "settingsPanel"
        active: false
        anchors.fill: parent
        Rectangle { anchors.fill: parent; color: "#882b1f18" }
    }
}
