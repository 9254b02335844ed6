pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Velmora.Host
import Velmora.Ui

// A one-line text field on a paper card: a soft placeholder while empty, masked echo for
// secrets, a coral caret and a dusty-blue selection. Components reach it through `adapter`.
SceneObject {
    id: root
    property alias text: input.text
    property string placeholder: ""
    property bool password: false
    property alias adapter: adapter
    property alias input: input
    property alias horizontalAlignment: input.horizontalAlignment

    implicitWidth: 720
    implicitHeight: 112
    Accessible.role: Accessible.EditableText
    Accessible.name: root.placeholder

    Rectangle {
        anchors.fill: parent
        radius: 28
        color: Theme.paper
        border.color: input.activeFocus ? Theme.dustyBlue : Theme.outline
        border.width: input.activeFocus ? 4 : 3
    }
    Label {
        anchors.fill: input
        anchors.leftMargin: input.leftPadding
        anchors.rightMargin: input.rightPadding
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: input.horizontalAlignment
        visible: input.text.length === 0 && input.preeditText.length === 0
        text: root.placeholder
        color: Theme.inkSoft
        elide: Text.ElideRight
    }
    T.TextField {
        id: input
        anchors.fill: parent
        leftPadding: 32
        rightPadding: 32
        verticalAlignment: TextInput.AlignVCenter
        font: root.password ? Theme.maskFont : Theme.bodyFont
        color: adapter.textColor
        selectionColor: adapter.selectionColor
        selectedTextColor: adapter.selectedTextColor
        // Nothing here looks different when hovered and the I-beam is the window's cursor
        // over it either way; a field taking hover would make the window walk its items for
        // hover on every frame that anything moves, all the time the pointer rests in it.
        hoverEnabled: false
        selectByMouse: true
        echoMode: root.password ? TextInput.Password : TextInput.Normal
        passwordCharacter: "•"
        Accessible.name: root.placeholder
        cursorDelegate: Rectangle {
            width: root.adapter.caretWidth
            color: root.adapter.caretColor
            opacity: root.adapter.caretVisible ? 1 : 0
        }
    }
    TextField {
        id: adapter
        input: input
    }
}
