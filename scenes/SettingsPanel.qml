import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Chat as Chat

// 「系统设置」: key (masked), endpoint, model, two personas and the name on a paper card over
// the dimmed room, with save and close, the developer password at its foot when one is
// configured, the save tooltip and the chat-clear confirmation.
SceneObject {
    id: root
    objectName: "settingsRoot"
    readonly property Button cleanupAllButton: developer.cleanupAllButton
    /// Whether the settings card is open, and where its top edge stands.
    readonly property bool open: settingsPanel.active
    readonly property real cardTop: card.y
    width: 1080
    height: 1920

    SceneObject {
        id: settingsPanel
        objectName: "settingsPanel"
        anchors.fill: parent
        active: false
        ModalPanel {}

        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            anchors.fill: parent
            color: Theme.inkDeep
            opacity: 0.45
        }
        Rectangle {
            id: card
            x: 60
            width: 960
            height: developer.passwordShown ? developer.y + developer.height + 48 : actions.y + actions.height + 48
            anchors.verticalCenter: parent.verticalCenter
            radius: Theme.radius
            color: Theme.paper
            border.color: Theme.outline
            border.width: 3

            Label {
                x: 48
                y: 44
                text: "系统设置"
                font: Theme.titleFont
            }
            Column {
                id: rows
                x: 48
                y: 156
                spacing: 24
                SettingsRow { id: apiKey; name: "API Key"; fieldName: "apiKeyInput"; password: true; placeholder: "请输入您的API KEY" }
                SettingsAreaRow { id: apiUrl; name: "API URL"; fieldName: "apiUrlInput"; placeholder: "请输入API URL"; fieldHeight: 160 }
                SettingsRow { id: model; name: "模型"; fieldName: "modelInput"; placeholder: "请输入模型名称（如 deepseek-chat）" }
                SettingsAreaRow { id: persona; name: "人设"; fieldName: "personaInput"; placeholder: "描述一下 TA 的性格"; fieldHeight: 460 }
                SettingsAreaRow { id: persona2; name: "补充人设"; fieldName: "personaInput2"; placeholder: "还想补充些什么"; fieldHeight: 200 }
                SettingsRow { id: aiName; name: "AI名称"; fieldName: "aiNameInput"; placeholder: "给AI取个名字吧" }
            }
            Row {
                id: actions
                anchors.right: parent.right
                anchors.rightMargin: 48
                y: rows.y + rows.height + 40
                spacing: 24
                VButton { id: closeButton; objectName: "closeButton"; width: 232; text: "关闭"; icon: "qrc:/assets/art/ui/icons/back.svg" }
                VButton { id: saveButton; objectName: "saveSettingsButton"; width: 232; text: "保存"; fill: Theme.coral; ink: Theme.inkDeep }
            }
            DeveloperPanel {
                id: developer
                x: 48
                y: actions.y + actions.height + 32
            }
        }
        GroupAlpha {
            id: panelGroup
        }
    }

    VTooltip {
        id: tooltip
        objectName: "saveTooltip"
        // Beside the card's title, rising out of the card's top edge; a longer note grows
        // leftwards, so that its right edge stays inside the card.
        x: card.x + card.width - width - 40
        y: card.y + 32
        pivot: Qt.point(1, 0.5)
    }

    ConfirmDialog {
        id: chatClearDialog
        objectName: "chatClearConfirmPanel"
        question: "要清空所有聊天记录吗？\n清空后无法恢复。"
        confirmName: "chatConfirmDeleteButton"
        cancelName: "chatCancelDeleteButton"
        confirmText: "清空"
    }

    Chat.SystemSettingsPanel {
        settingsPanel: settingsPanel
        panelGroup: panelGroup
        apiKeyInput: apiKey.field
        apiUrlInput: apiUrl.field
        modelInput: model.field
        personaInput: persona.field
        personaInput2: persona2.field
        aiNameInput: aiName.field
        saveSettingsButton: saveButton
        closeButton: closeButton
        saveTooltip: tooltip.player
        chatClearConfirmPanel: chatClearDialog
        chatConfirmDeleteButton: chatClearDialog.confirmButton
        chatCancelDeleteButton: chatClearDialog.cancelButton
    }
}
