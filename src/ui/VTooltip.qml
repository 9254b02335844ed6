import QtQuick
import Velmora.Host
import Velmora.Ui

// A small paper card that shows one note at a time through its tooltip player.
SceneObject {
    id: root
    property alias player: player
    property real maxWidth: 800
    /// The point that stays put as notes of other widths show (see TooltipPlayer).
    property alias pivot: player.pivot

    width: Math.min(root.maxWidth, note.implicitWidth) + 64
    height: note.height + 40

    // Faded out, the card draws nothing: its pieces leave the scene graph until it shows.
    Rectangle {
        visible: root.opacity > 0
        anchors.fill: parent
        anchors.topMargin: 6
        anchors.bottomMargin: -6
        radius: card.radius
        color: Theme.outline
        opacity: 0.2
    }
    Rectangle {
        id: card
        visible: root.opacity > 0
        anchors.fill: parent
        radius: 28
        color: Theme.paper
        border.color: Theme.outline
        border.width: 3
    }
    Label {
        id: note
        visible: root.opacity > 0
        x: 32
        y: 20
        width: Math.min(root.maxWidth, implicitWidth)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    TooltipPlayer {
        id: player
        label: note
    }
}
