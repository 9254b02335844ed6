import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Credits

// The credits panel over the dimmed room, opened by `openButton`: the player's name, then
// the thanks and the people who made the app, then the sounds, one page at a time with the
// page number between the previous and next buttons.
Item {
    id: root
    required property Button openButton
    readonly property SceneObject panelObject: panel
    width: 1080
    height: 1920

    SceneObject {
        id: panel
        objectName: "creditsPanel"
        width: 1080
        height: 1920
        ModalPanel {}
        GroupAlpha { alpha: 0 }

        Rectangle {
            anchors.fill: parent
            color: Theme.dim
            MouseArea { anchors.fill: parent }
        }
        SpriteImage {
            x: 60
            y: 250
            width: 960
            height: 1420
            source: "qrc:/assets/art/ui/card.svg"
            preserveAspect: false
        }
        Label {
            x: 130
            y: 318
            text: "致谢"
            font: Theme.titleFont
        }
        VButton {
            id: closeButton
            objectName: "closeButton"
            x: 830
            y: 300
            width: 140
            text: "关闭"
        }

        SceneObject {
            id: inputPage
            objectName: "inputPage"
            anchors.fill: parent
            GroupAlpha {}
            SpriteImage {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 470
                width: 220
                height: 220
                source: "qrc:/assets/art/ui/icons/credits.svg"
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 740
                text: "欢迎入职！我们该怎么称呼你？"
                font: Theme.bodyFont
            }
            VTextField {
                id: nameField
                objectName: "playerNameInput"
                x: 180
                y: 820
                width: 720
                placeholder: "写下你的名字"
                horizontalAlignment: TextInput.AlignHCenter
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 970
                text: "留空的话，我们就叫你「冒险者」"
                font: Theme.smallFont
                color: Theme.inkSoft
            }
        }

        SceneObject {
            id: creditsPage
            objectName: "creditsPage"
            anchors.fill: parent
            active: false
            GroupAlpha { alpha: 0 }
            Label {
                id: nameDisplay
                objectName: "playerNameDisplay"
                x: 140
                y: 440
                width: 800
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.titleFont
            }
            Label {
                id: thankYou
                objectName: "thankYouText"
                x: 140
                y: 530
                width: 800
                height: 215
                // A long name (cut short in the line itself) can still wrap once more than the
                // line has room for: the whole line then shrinks to fit rather than being cut.
                transformOrigin: Item.Top
                scale: contentHeight > height ? height / contentHeight : 1
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                font: Theme.smallFont
            }
            Label {
                id: creditsList
                objectName: "creditsListText"
                x: 140
                y: 760
                width: 800
                height: 600
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                lineHeight: 1.15
                font: Theme.smallFont
            }
            VButton {
                id: backToInput
                objectName: "backToInputButton"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 1380
                width: 300
                text: "改名字"
            }
        }

        SceneObject {
            id: soundPage
            objectName: "soundCreditsPage"
            anchors.fill: parent
            active: false
            GroupAlpha { alpha: 0 }
            SpriteImage {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 500
                width: 200
                height: 200
                source: "qrc:/assets/art/ui/icons/music.svg"
            }
            Label {
                id: soundCredits
                objectName: "soundCreditsText"
                x: 140
                y: 760
                width: 800
                height: 500
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                lineHeight: 1.2
                font: Theme.bodyFont
            }
        }

        VButton {
            id: prevButton
            objectName: "prevPageButton"
            x: 120
            y: 1510
            width: 240
            text: "上一页"
            icon: "qrc:/assets/art/ui/icons/chevron_left.svg"
        }
        Label {
            id: indicator
            objectName: "pageIndicatorText"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 1540
            font: Theme.bodyFont
            color: Theme.inkSoft
        }
        VButton {
            id: nextButton
            objectName: "nextPageButton"
            x: 720
            y: 1510
            width: 240
            text: "下一页"
            icon: "qrc:/assets/art/ui/icons/chevron_right.svg"
        }
    }

    CreditsPanel {
        mainPanel: panel
        openButton: root.openButton
        closeButton: closeButton
        nextPageButton: nextButton
        prevPageButton: prevButton
        backToInputButton: backToInput
        inputPage: inputPage
        creditsPage: creditsPage
        soundCreditsPage: soundPage
        playerNameInput: nameField.adapter
        playerNameDisplay: nameDisplay
        thankYouText: thankYou
        creditsListText: creditsList
        soundCreditsText: soundCredits
        pageIndicatorText: indicator
        clickSound: "qrc:/assets/audio/sfx/xuanzhong.ogg"
    }
}
