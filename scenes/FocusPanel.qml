import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Focus

// The focus timer: its panel over the dimmed room (the task, three time fields, the
// countdown, start and reset), the tooltip that explains the input, and the toast
// "计时结束", which drops in over the room whether or not the panel is open. The panel opens
// only through `openButton`; the timer sits beside the panel, so a closed panel never stops
// a countdown.
Item {
    id: root
    required property Button openButton
    required property Button costumeButton
    required property Animator animator
    property QtObject songs: null
    readonly property SceneObject panelObject: panel
    readonly property PomodoroTimer timer: timer
    width: 1080
    height: 1920

    SceneObject {
        id: panel
        objectName: "timerPanel"
        width: 1080
        height: 1920
        active: false
        ModalPanel {}
        GroupAlpha { id: panelGroup; alpha: 0; interactable: false; blocksInput: false }

        Rectangle {
            anchors.fill: parent
            color: Theme.dim
            MouseArea { anchors.fill: parent }
        }
        SpriteImage {
            x: 70
            y: 360
            width: 940
            height: 1120
            source: "qrc:/assets/art/ui/card.svg"
            preserveAspect: false
        }
        SpriteImage {
            x: 124
            y: 410
            width: 84
            height: 84
            source: "qrc:/assets/art/ui/icons/focus.svg"
        }
        Label {
            x: 224
            y: 418
            text: "专注时钟"
            font: Theme.titleFont
        }
        VButton {
            id: closeButton
            objectName: "closeButton"
            x: 810
            y: 404
            width: 150
            text: "关闭"
        }

        // While idle: what to do, and for how long.
        SceneObject {
            id: taskBar
            objectName: "taskBar"
            x: 130
            y: 560
            width: 820
            height: 112
            VTextField {
                id: taskInput
                objectName: "taskInput"
                width: parent.width
                Accessible.name: "任务名称"
            }
        }
        Label {
            id: taskDisplayText
            objectName: "taskDisplayText"
            x: 130
            y: 552
            width: 820
            height: 128 // room for two lines
            visible: false
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight // a long task ends in "…" (a middle elide does not wrap)
            color: Theme.inkSoft
        }
        SceneObject {
            id: timeFields
            objectName: "inputFieldsParent"
            x: 130
            y: 740
            width: 820
            height: 160
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 20
                FocusTimeField { id: hoursInput; name: "hoursInput"; unit: "时" }
                FocusTimeField { id: minutesInput; name: "minutesInput"; unit: "分" }
                FocusTimeField { id: secondsInput; name: "secondsInput"; unit: "秒" }
            }
        }
        Row {
            objectName: "timeDisplay"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 700
            spacing: 8
            Label { id: hoursText; objectName: "hoursText"; font: Theme.SizedFont(150, true); color: Theme.ink; text: "00" }
            Label { visible: hoursText.visible; font: Theme.SizedFont(130, true); color: Theme.inkSoft; text: ":" }
            Label { id: minutesText; objectName: "minutesText"; font: Theme.SizedFont(150, true); color: Theme.ink; text: "00" }
            Label { visible: hoursText.visible; font: Theme.SizedFont(130, true); color: Theme.inkSoft; text: ":" }
            Label { id: secondsText; objectName: "secondsText"; font: Theme.SizedFont(150, true); color: Theme.coral; text: "00" }
        }
        SpriteImage {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 960
            width: 220
            height: 220
            opacity: 0.9
            source: "qrc:/assets/art/focus/timer.svg"
        }

        // What is missing or wrong in the input, over the lower part of the card.
        SceneObject {
            id: tooltip
            objectName: "focusTooltip"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 1208
            width: tipText.implicitWidth + 72
            height: 88
            GroupAlpha { id: tooltipGroup; alpha: 0; interactable: false; blocksInput: false }
            Rectangle {
                anchors.fill: parent
                radius: 44
                color: Theme.oat
                border.color: Theme.coral
                border.width: 3
            }
            Label {
                id: tipText
                objectName: "tooltipText"
                anchors.centerIn: parent
                font: Theme.smallFont
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 1320
            spacing: 32
            VButton {
                id: startButton
                objectName: "startButton"
                width: 420
                text: "开始专注"
                fill: Theme.coral
                ink: Theme.inkDeep
            }
            VButton {
                id: stopButton
                objectName: "stopButton"
                width: 260
                text: "停止"
            }
            VButton {
                id: resetButton
                objectName: "resetButton"
                width: 260
                text: "重置"
            }
        }
    }

    // The end of a countdown, over the room.
    VTooltip {
        id: completedTooltip
        objectName: "completedTooltip"
        x: 540 - width / 2
        y: 230
    }

    SceneObject {
        objectName: "pomodoroTimer"
        PomodoroTimer {
            id: timer
            timerPanel: panel
            timerPanelAlphaGroup: panelGroup
            inputFieldsParent: timeFields
            taskBarParent: taskBar
            taskInput: taskInput
            hoursInput: hoursInput.field
            minutesInput: minutesInput.field
            secondsInput: secondsInput.field
            hoursText: hoursText
            minutesText: minutesText
            secondsText: secondsText
            taskDisplayText: taskDisplayText
            startButton: startButton
            stopButton: stopButton
            resetButton: resetButton
            closeButton: closeButton
            costumeButton: root.costumeButton
            backgroundMusic: root.songs
            tooltipAlphaGroup: tooltipGroup
            tooltipText: tipText
            completedTooltip: completedTooltip.player
            petAnimator: root.animator
        }
    }
    PomodoroUIButton {
        openButton: root.openButton
        pomodoroPanel: panel
        panelAlphaGroup: panelGroup
    }
}
