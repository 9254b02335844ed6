import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Frame
import Velmora.Story

// The story scene: the balcony backdrop, the dialogue box with the speaker's name tab, the
// text and its 「继续」 mark (a tap anywhere on the text goes on), the choices stacked above
// the box, the button that plays the demo again once it has ended, and the way back.
SceneObject {
    id: root
    objectName: "VN"
    width: 1080
    height: 1920

    Piece { objectName: "backdrop"; file: "vn/backdrop.svg"; area: Qt.rect(0, 0, 1080, 1920) }

    SceneObject {
        id: dialoguePanel
        objectName: "dialoguePanel"
        anchors.fill: parent
        active: false
        Piece { objectName: "dialogueBox"; file: "vn/dialogue_box.svg"; area: Qt.rect(40, 1400, 1000, 460) }
        Label {
            id: speaker
            objectName: "speakerText"
            x: 68
            y: 1404
            width: 290
            height: 58
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font: Theme.bodyFont
            color: Theme.inkDeep
        }
        Button {
            id: textButton
            objectName: "contentButton"
            x: 88
            y: 1500
            width: 904
            height: 320
            Accessible.role: Accessible.Button
            Accessible.name: "继续"
            Label {
                id: content
                objectName: "contentText"
                y: 10
                width: parent.width
                height: 250
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                lineHeight: 1.2
                font: Theme.bodyFont
            }
            // The 「继续」 mark and its arrow; both go while the story waits for a choice.
            Item {
                objectName: "continueMark"
                anchors.fill: parent
                visible: !choices.visible
                Label {
                    x: 760
                    y: 276
                    text: "继续"
                    font: Theme.smallFont
                    color: textButton.pressed ? Theme.ink : Theme.inkSoft
                }
                Piece { file: "vn/continue_mark.svg"; area: Qt.rect(855, 287, 46, 32) }
            }
        }
    }

    LayoutGroup {
        id: choices
        objectName: "choicesRoot"
        x: 140
        y: 1380 - height
        width: 800
        visible: false
    }
    Component {
        id: choiceTemplate
        Button {
            id: choice
            height: 112
            Accessible.role: Accessible.Button
            Accessible.name: choiceText.text
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 8
                radius: 40
                color: Theme.outline
                opacity: 0.22
            }
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: choice.pressed ? 6 : 0
                anchors.bottomMargin: choice.pressed ? 2 : 8
                radius: 40
                color: choice.pressed ? Qt.tint(Theme.paper, "#2e5b4032") : Theme.paper
                border.color: Theme.outline
                border.width: 3
                Label {
                    id: choiceText
                    anchors.centerIn: parent
                    width: parent.width - 64
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    font: Theme.bodyFont
                }
            }
        }
    }

    VButton {
        id: backToStart
        objectName: "backToStartButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1560
        width: 420
        active: false
        text: "重新开始"
        fill: Theme.coral
        ink: Theme.inkDeep
        onClicked: demo.StartDemo()
    }

    SceneObject {
        objectName: "story"
        VNPlayer { id: player }
        VNDialogueUI {
            player: player
            dialoguePanel: dialoguePanel
            speakerText: speaker
            contentText: content
            choicesRoot: choices
            choiceButtonTemplate: choiceTemplate
            choiceSpacing: 24
        }
        VNDemoRunner {
            id: demo
            player: player
            backToStartButton: backToStart
        }
    }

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
