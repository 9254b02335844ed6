import QtQuick
import Velmora.Ui

// A chat bubble in one skin's colours, laid out as the chat's own bubble card: the chat view
// sets its size, its label's width and its text.
Item {
    id: root
    property bool user: false
    property color fill: Theme.paper
    property color edge: Theme.outline
    readonly property real inset: 32

    Rectangle {
        x: card.x
        y: 6
        width: card.width
        height: card.height
        radius: card.radius
        color: root.edge
        opacity: 0.16
    }
    Rectangle {
        id: card
        x: root.user ? root.width - width : 0
        width: Math.max(words.width + 2 * root.inset, 112)
        height: root.height
        radius: Math.min(Theme.radius, height / 2)
        color: root.fill
        border.color: root.edge
        border.width: 3
    }
    Label {
        id: words
        x: card.x + root.inset
        anchors.verticalCenter: card.verticalCenter
        wrapMode: Text.Wrap
        color: Theme.ink
    }
}
