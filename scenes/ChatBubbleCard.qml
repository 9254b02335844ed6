import QtQuick
import Velmora.Ui

// One chat bubble: a rounded card around a plain-text label, on the right in dusty blue for
// the user and on the left in paper for Brimmo. The chat view sets the bubble's size, the
// label's width and its text.
Item {
    id: root
    property bool user: false
    readonly property real inset: 32

    Rectangle {
        x: card.x
        y: 6
        width: card.width
        height: card.height
        radius: card.radius
        color: Theme.outline
        opacity: 0.16
    }
    Rectangle {
        id: card
        x: root.user ? root.width - width : 0
        width: Math.max(words.width + 2 * root.inset, 112)
        height: root.height
        radius: Math.min(Theme.radius, height / 2)
        color: root.user ? "#dbe5ee" : Theme.paper
        border.color: Theme.outline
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
