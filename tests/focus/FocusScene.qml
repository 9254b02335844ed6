import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Focus

// The focus timer's parts as the main scene places them, without the room.
Item {
    width: 1080
    height: 1920

    Button { id: openButton; objectName: "openButton"; width: 100; height: 100 }
    Button { id: wardrobeButton; objectName: "wardrobeButton"; x: 200; width: 100; height: 100 }
    SceneObject {
        id: panel
        objectName: "timerPanel"
        active: false
        width: 1080
        height: 1920
        GroupAlpha { id: panelGroup; alpha: 0; interactable: false; blocksInput: false }
        SceneObject {
            id: taskBar
            VTextField { id: task; objectName: "task" }
        }
        Label { id: line; objectName: "line"; visible: false }
        SceneObject {
            id: fields
            y: 200
            VTextField { id: hours; objectName: "hours" }
            VTextField { id: minutes; objectName: "minutes"; y: 120 }
            VTextField { id: seconds; objectName: "seconds"; y: 240 }
        }
        Label { id: h; objectName: "h"; y: 600 }
        Label { id: m; objectName: "m"; y: 600; x: 100 }
        Label { id: s; objectName: "s"; y: 600; x: 200 }
        SceneObject {
            id: tip
            objectName: "tip"
            x: 300
            y: 900
            width: 400
            height: 80
            GroupAlpha { id: tipGroup; alpha: 0 }
            Label { id: tipText; objectName: "tipText" }
        }
        VButton { id: start; objectName: "start"; y: 1200; text: "开始" }
        VButton { id: stop; objectName: "stop"; y: 1300; text: "停止" }
        VButton { id: reset; objectName: "reset"; y: 1400; text: "重置" }
        VButton { id: close; objectName: "close"; y: 1500; text: "关闭" }
    }
    VTooltip { id: toast; objectName: "toast"; x: 400; y: 100 }
    SceneObject {
        Animator {
            id: pet
            objectName: "pet"
            parameters: [
                AnimatorParameter { name: "Supervision"; kind: AnimatorParameter.Bool },
                AnimatorParameter { name: "RandomAnim1"; kind: AnimatorParameter.Bool },
                AnimatorParameter { name: "RandomAnim2"; kind: AnimatorParameter.Bool }
            ]
            AnimatorLayer {
                name: "Base Layer"
                entry: "idle"
                states: [
                    AnimatorState { name: "idle"; duration: 4; loop: true },
                    AnimatorState { name: "supervising"; duration: 2; loop: true },
                    AnimatorState { name: "ExitSupervision"; duration: 1 }
                ]
                transitions: [
                    AnimatorTransition { from: "idle"; to: "supervising"; when: ["Supervision"]; fade: 0 }
                ]
            }
        }
    }
    SceneObject {
        PomodoroTimer {
            objectName: "timer"
            timerPanel: panel
            timerPanelAlphaGroup: panelGroup
            inputFieldsParent: fields
            taskBarParent: taskBar
            taskInput: task
            hoursInput: hours
            minutesInput: minutes
            secondsInput: seconds
            hoursText: h
            minutesText: m
            secondsText: s
            taskDisplayText: line
            startButton: start
            stopButton: stop
            resetButton: reset
            closeButton: close
            costumeButton: wardrobeButton
            tooltipAlphaGroup: tipGroup
            tooltipText: tipText
            completedTooltip: toast.player
            petAnimator: pet
        }
        PomodoroUIButton {
            objectName: "openControl"
            openButton: openButton
            pomodoroPanel: panel
            panelAlphaGroup: panelGroup
        }
    }
}
