import QtQuick
import Velmora.Host
import Velmora.Ui

// Every control of the kit on one sheet, for the screenshot test and for judging the looks.
SceneObject {
    id: root
    objectName: "KitScene"
    width: 1080
    height: 1920

    Rectangle {
        anchors.fill: parent
        color: Theme.wall
    }
    Rectangle {
        x: 48; y: 56; width: 984; height: 1808
        radius: Theme.radius
        color: Theme.paper
        border.color: Theme.outline
        border.width: 3
    }

    LayoutGroup {
        objectName: "sheet"
        x: 96; y: 96; width: 888
        spacing: 32
        controlChildWidth: true
        fitHeight: true

        Label { text: "界面组件"; font: Theme.titleFont }
        Label {
            objectName: "richLabel"
            markup: "<b>Brimmo</b> 说：<color=#B8503CFF>今天也辛苦了</color>，<size=30>喝口水 & 伸个懒腰吧</size>"
            wrapMode: Text.Wrap
        }

        Row {
            height: 112
            spacing: 24
            VButton { objectName: "sendButton"; text: "发送"; fill: Theme.coral; ink: Theme.inkDeep; width: 232 }
            VButton { objectName: "pressedButton"; text: "清空"; width: 232 }
            VButton { objectName: "offButton"; text: "不可用"; interactable: false; width: 232 }
            VButton { objectName: "iconButton"; icon: Qt.resolvedUrl("leaf.svg"); ink: Theme.sage; width: 112 }
        }

        Row {
            height: Theme.touchTarget
            spacing: 48
            VToggle { objectName: "remindToggle"; text: "提醒"; isOn: true }
            VToggle { objectName: "muteToggle"; text: "静音" }
            VToggle { text: "锁定"; interactable: false }
        }

        Item {
            height: Theme.touchTarget
            Label { id: volume; anchors.verticalCenter: parent.verticalCenter; text: "音量" }
            VSlider {
                objectName: "volumeSlider"
                name: "音量"
                anchors.left: volume.right; anchors.leftMargin: 32; anchors.right: parent.right
                value: 0.6
            }
        }

        VTextField { objectName: "inputField"; placeholder: "和 Brimmo 说点什么…" }
        VTextField { objectName: "keyField"; placeholder: "API Key"; password: true; text: "sk-0123456789" }
        VTextField { objectName: "focusField"; text: "早上好，今天天气真好" }

        Row {
            height: 160
            spacing: 40
            Item {
                width: 160; height: 160
                SpriteImage { anchors.fill: parent; color: Theme.oat; radius: 80 }
                SpriteImage {
                    anchors.fill: parent; color: Theme.coral; radius: 80
                    fillMethod: SpriteImage.Radial360; fillOrigin: 2; fillAmount: 0.7
                }
                Rectangle {
                    anchors.centerIn: parent; width: 112; height: 112; radius: 56
                    color: Theme.paper; border.color: Theme.outline; border.width: 3
                    Label { anchors.centerIn: parent; text: "70%"; font: Theme.smallFont }
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 20
                Label { text: "专注 25 分钟"; font: Theme.smallFont }
                Item {
                    width: 420; height: 40
                    SpriteImage { anchors.fill: parent; color: Theme.oat; radius: 20 }
                    SpriteImage {
                        anchors.fill: parent; color: Theme.sage; radius: 20
                        fillMethod: SpriteImage.Horizontal; fillAmount: 0.45
                    }
                    Rectangle {
                        anchors.fill: parent; radius: 20; color: "transparent"
                        border.color: Theme.outline; border.width: 3
                    }
                }
            }
            SpriteImage { width: 120; height: 120; source: "leaf.svg"; color: Theme.dustyBlue }
        }

        Item {
            height: 400
            Rectangle {
                anchors.fill: parent
                radius: 28
                color: Theme.wall
                border.color: Theme.outline
                border.width: 3
            }
            ScrollView {
            objectName: "chatView"
            anchors.fill: parent
            anchors.margins: 6
            content: LayoutGroup {
                spacing: 20
                paddingTop: 20; paddingBottom: 20; paddingLeft: 24; paddingRight: 24
                controlChildWidth: true
                fitHeight: true
                Repeater {
                    model: ["早上好呀！", "今天要做的事情有点多，先从哪一件开始呢？", "先喝杯茶，再一件一件来。",
                        "好，那我先写周报。", "写完记得休息一下眼睛。", "收到～"]
                    delegate: Item {
                        id: row
                        required property string modelData
                        required property int index
                        height: bubble.height
                        Rectangle {
                            id: bubble
                            x: row.index % 2 ? row.width - width : 0
                            width: Math.min(row.width * 0.8, line.implicitWidth + 56)
                            height: line.height + 36
                            radius: 28
                            color: row.index % 2 ? Theme.dustyBlue : Theme.oat
                            border.color: Theme.outline
                            border.width: 3
                            Label {
                                id: line
                                x: 28; y: 18
                                width: Math.min(implicitWidth, row.width * 0.8 - 56)
                                wrapMode: Text.Wrap
                                text: row.modelData
                                color: row.index % 2 ? Theme.inkDeep : Theme.ink
                            }
                        }
                    }
                }
            }
        }
        }
    }

    VTooltip {
        objectName: "tooltip"
        x: (root.width - width) / 2
        y: 1736
    }
}
