pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Velmora.Host
import Velmora.Ui

// A multi-line text field on the same paper card as the one-line field: plain text that wraps
// its words, a soft placeholder while empty, a coral caret and a dusty-blue selection. A
// text taller than the card scrolls inside it. Components reach it through `adapter`.
SceneObject {
    id: root
    property alias text: input.text
    property string placeholder: ""
    property alias adapter: adapter
    property alias input: input

    implicitWidth: 720
    implicitHeight: 240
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
        x: input.leftPadding
        y: input.topPadding
        width: parent.width - input.leftPadding - input.rightPadding
        visible: input.text.length === 0 && input.preeditText.length === 0
        text: root.placeholder
        color: Theme.inkSoft
        elide: Text.ElideRight
    }
    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.margins: 4
        clip: true
        contentWidth: width
        contentHeight: input.height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        interactive: input.height > height

        T.TextArea {
            id: input
            width: scroller.width
            height: Math.max(scroller.height, contentHeight + topPadding + bottomPadding)
            leftPadding: 28
            rightPadding: 28
            topPadding: 20
            bottomPadding: 20
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font: Theme.bodyFont
            color: adapter.textColor
            selectionColor: adapter.selectionColor
            selectedTextColor: adapter.selectedTextColor
            // Nothing here looks different when hovered and the I-beam is the window's cursor
            // over it either way; a field taking hover would make the window walk its items for
            // hover on every frame that anything moves, all the time the pointer rests in it.
            hoverEnabled: false
            selectByMouse: true
            Accessible.name: root.placeholder
            cursorDelegate: Rectangle {
                width: root.adapter.caretWidth
                color: root.adapter.caretColor
                opacity: root.adapter.caretVisible ? 1 : 0
            }
        }
    }
    TextArea {
        id: adapter
        input: input
        flickable: scroller
    }
}
