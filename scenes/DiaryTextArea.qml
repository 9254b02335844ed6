pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Velmora.Ui

// A multi-line field written on the diary's ruled lines: the text wraps, the lines run on
// under it, and a soft placeholder shows while it is empty.
T.TextArea {
    id: root
    property string placeholder: ""
    property color ruleColor: Theme.dustyBlue

    font: Theme.bodyFont
    color: Theme.ink
    selectionColor: Theme.dustyBlue
    selectedTextColor: Theme.ink
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText // Brimmo's and the user's words, markup shown as written
    leftPadding: 10
    rightPadding: 10
    topPadding: 10
    bottomPadding: 10
    selectByMouse: true
    clip: true
    Accessible.role: Accessible.EditableText
    Accessible.name: root.placeholder

    FontMetrics {
        id: metrics
        font: root.font
    }
    background: Item {
        Repeater {
            model: Math.max(0, Math.floor((root.height - root.topPadding) / metrics.lineSpacing))
            Rectangle {
                required property int index
                x: 0
                y: root.topPadding + (index + 1) * metrics.lineSpacing + 4
                width: root.width
                height: 2
                color: root.ruleColor
                opacity: 0.45
            }
        }
    }
    Label {
        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        visible: root.text.length === 0 && root.preeditText.length === 0
        text: root.placeholder
        color: Theme.inkSoft
        wrapMode: Text.Wrap
    }
    cursorDelegate: Rectangle {
        width: 3
        color: Theme.coral
        visible: root.activeFocus
    }
}
