import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Chat as Chat

// The foot of the settings panel: the developer password (masked, shown only when a password
// is configured) and, once it is right, the developer card above it.
SceneObject {
    id: root
    readonly property bool passwordShown: passwordRow.visible
    /// The reset of the unlock progress (the unlock rules' reset tool listens to it).
    readonly property Button cleanupAllButton: cleanupAll

    width: 864
    height: 112

    Row {
        id: passwordRow
        objectName: "passwordRow"
        spacing: 24
        visible: false
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: 196
            text: "开发者"
        }
        VTextField {
            id: password
            objectName: "devPasswordInput"
            width: 400
            password: true
            placeholder: "开发者密码"
        }
        VButton { id: confirm; objectName: "devConfirmButton"; width: 220; text: "确认" }
    }

    SceneObject {
        id: developerPanel
        objectName: "developerPanel"
        y: -height - 24
        width: root.width
        height: 536
        active: false
        ModalPanel {}

        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            id: card
            anchors.fill: parent
            radius: Theme.radius
            color: Theme.oat
            border.color: Theme.outline
            border.width: 3
        }
        Label {
            x: 48
            y: 40
            text: "开发者选项"
            font: Theme.titleFont
        }
        Column {
            x: 48
            y: 140
            spacing: 20
            VButton { id: clearDiary; objectName: "clearDiaryButton"; width: 768; text: "清除日记与记忆"; fill: Theme.coral; ink: Theme.inkDeep }
            VButton { id: reset; objectName: "resetSettingsButton"; width: 768; text: "恢复默认设置" }
            VButton { id: cleanupAll; objectName: "cleanupAllButton"; width: 768; text: "重置解锁进度" }
        }
        VButton {
            id: close
            objectName: "closeDevPanelButton"
            anchors.right: parent.right
            anchors.rightMargin: 32
            y: 24
            width: 200
            text: "关闭"
        }
    }

    Chat.DeveloperPanel {
        developerPanel: developerPanel
        passwordRow: passwordRow
        devPasswordInput: password
        devConfirmButton: confirm
        clearDiaryButton: clearDiary
        resetSettingsButton: reset
        closeDevPanelButton: close
    }
}
