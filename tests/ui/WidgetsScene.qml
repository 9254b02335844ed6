import QtQuick
import Velmora.Host
import Velmora.Ui

// The input and bubble widgets that the chat does without, on one sheet.
Item {
    id: root
    width: 1080
    height: 1920

    SceneObject {
        objectName: "bubble"
        x: 100
        y: 100
        width: 600
        height: 400
        Rectangle {
            id: middle
            objectName: "middle"
            width: 600
            height: 60
            color: Theme.paper
            Label {
                id: bubbleText
                objectName: "bubbleText"
                width: parent.width
                wrapMode: Text.Wrap
                text: "第一行"
            }
        }
        Rectangle {
            id: bottom
            objectName: "bottom"
            y: 60
            width: 600
            height: 24
            color: Theme.oat
        }
        ChatBubble {
            middle: middle
            middleText: bubbleText
            bottom: bottom
        }
    }

    VTextField {
        objectName: "customField"
        y: 700
        width: 800
        CustomTextInputField {
            selectionColor: "#8fa8c0"
            selectedTextColor: "#3a2a21"
            normalTextColor: "#4a362b"
            cursorColor: "#e97f6a"
            cursorWidth: 4.6
        }
    }

    VTextField {
        id: spaced
        objectName: "spacedField"
        y: 900
        width: 800
        InputFieldLayoutX {
            inputField: spaced
            keepSpaceHolder: true
            enableKeyboardAdjustment: true
            riseHeight: 400
        }
    }

    VTextField {
        id: chatInput
        objectName: "inputField"
        y: 1100
        width: 800
        InputFieldLayoutX {
            inputField: chatInput
            keepSpaceHolder: true
        }
    }
}
