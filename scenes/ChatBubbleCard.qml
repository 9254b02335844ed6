pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Ui

// One chat bubble: a rounded card around a plain-text label, on the right in dusty blue for
// the user and on the left in paper for Brimmo. The chat view sets the bubble's size, the
// label's width and its text.
Item {
    id: root
    property bool user: false
    // Set by the chat view while a reply is typed into the bubble.
    property bool growing: false
    readonly property real inset: 32
    // Between its rounded ends and inside its border the card is opaque paper, painted over
    // whatever lies behind on every frame: the chat's held backdrop need not be drawn there
    // while the bubbles glide. A unit in from those edges, so it holds only pixels of paper.
    ScrollBackdrop.cover: Qt.rect(card.x + card.border + 1, card.radius + 1,
                                  card.width - 2 * (card.border + 1), card.height - 2 * (card.radius + 1))

    // The card's shadow, a see-through copy of it a little lower. Between its rounded ends
    // the card is opaque and hides the shadow whole, so the shadow is blended only in a band
    // at the top and one at the bottom: the same pixels for a fraction of the work, which
    // counts while a reply grows and the view glides on every frame. The bands reach past
    // the shadow's outer edges, so their clips never cut into it. Each band shows one end of
    // a rounded rectangle of a fixed height, so a growing card only moves the bottom one and
    // never has its rounded corners drawn again. Only the software renderer gets the bands: a
    // GPU smooths the card's straight edges, and the shadow shows faintly through them.
    QtObject {
        id: shadow
        readonly property real offset: 6
        readonly property real margin: 8
        // Rows from the card's top at which the top band ends and the bottom band starts;
        // the rows between lie in the card's straight, opaque middle.
        readonly property real topEnd: card.radius + margin
        readonly property real bottomStart: card.height - card.radius - margin
        readonly property bool banded: root.GraphicsInfo.api === GraphicsInfo.Software
                                       && bottomStart >= topEnd
        // Tall enough that the far end's corners lie well outside its band.
        readonly property real endHeight: 2 * card.radius + 3 * margin
    }
    Item {
        x: card.x - shadow.margin
        y: -shadow.margin
        width: card.width + 2 * shadow.margin
        height: (shadow.banded ? shadow.topEnd : card.height + shadow.offset + shadow.margin) - y
        clip: true
        Rectangle {
            x: shadow.margin
            y: shadow.offset + shadow.margin
            width: card.width
            height: shadow.banded ? shadow.endHeight : card.height
            radius: card.radius
            color: Theme.outline
            opacity: 0.16
        }
    }
    Item {
        visible: shadow.banded
        x: card.x - shadow.margin
        y: shadow.bottomStart
        width: card.width + 2 * shadow.margin
        height: card.height + shadow.offset + shadow.margin - y
        clip: true
        Rectangle {
            x: shadow.margin
            y: card.height + shadow.offset - height - parent.y
            width: card.width
            height: shadow.endHeight
            radius: card.radius
            color: Theme.outline
            opacity: 0.16
        }
    }
    // The card. While a reply is typed into it, its height changes with every line, and a
    // rounded rectangle whose size changes has its corner pictures drawn again. So while it
    // grows on the software renderer, a card tall enough is shown in three bands, each cut
    // from a rounded rectangle whose size stays: its top end, its straight middle (from one
    // taller than the card, grown in long steps) and its bottom end. Each band shows the rows
    // the whole card shows there; the bands reach past the card's sides, so their clips never
    // cut into its edges.
    Item {
        id: card
        x: root.user ? root.width - width : 0
        width: Math.max(words.width + 2 * root.inset, 112)
        height: root.height
        readonly property real radius: Math.min(Theme.radius, height / 2)
        readonly property bool banded: root.growing && shadow.banded
        readonly property color paper: root.user ? "#dbe5ee" : Theme.paper
        readonly property real border: 3

        Rectangle {
            visible: !card.banded
            width: card.width
            height: card.banded ? shadow.endHeight : card.height
            radius: card.radius
            color: card.paper
            border.color: Theme.outline
            border.width: card.border
        }
        // No band stands while the card is whole.
        Repeater {
            model: card.banded ? 3 : 0
            Item {
                id: band
                required property int index
                // The band's top and bottom in the card, and the top and height there of
                // the rectangle it shows: the top end, the middle, the bottom end.
                readonly property list<real> rows: index === 0
                    ? [-shadow.margin, shadow.topEnd, 0, shadow.endHeight]
                    : index === 1
                    ? [shadow.topEnd, shadow.bottomStart, 0, Math.ceil(card.height / 2048) * 2048]
                    : [shadow.bottomStart, card.height + shadow.margin, card.height - shadow.endHeight,
                       shadow.endHeight]
                x: -shadow.margin
                y: rows[0]
                width: card.width + 2 * shadow.margin
                height: rows[1] - rows[0]
                clip: true
                Rectangle {
                    x: shadow.margin
                    y: band.rows[2] - band.y
                    width: card.width
                    height: band.rows[3]
                    radius: card.radius
                    color: card.paper
                    border.color: Theme.outline
                    border.width: card.border
                }
            }
        }
    }
    Label {
        id: words
        x: card.x + root.inset
        anchors.verticalCenter: card.verticalCenter
        wrapMode: Text.Wrap
        color: Theme.ink
        // The card is opaque under the words, so its lines can be copied from pictures.
        paper: card.paper
    }
}
