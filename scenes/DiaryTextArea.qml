pragma ComponentBehavior: Bound

import QtQuick
import Velmora.Ui

// A multi-line field written on the diary's ruled lines: the text wraps, the lines run on
// under it and scroll with it, and a soft placeholder shows while it is empty. A page longer
// than the field scrolls (wheel, drag, the caret), so that every word stays in reach.
Item {
    id: root
    property alias text: area.text
    property alias color: area.color
    property string placeholder: ""
    property color ruleColor: Theme.dustyBlue

    Accessible.role: Accessible.EditableText
    Accessible.name: root.placeholder

    FontMetrics {
        id: metrics
        font: area.font
    }
    // The rules' spacing is the text's own line pitch, taken from two lines laid out the way the
    // page's are (whole pixels a line, not the font's fractional line spacing): a long page's
    // rules stay under its lines as it scrolls, and they don't move as the first lines are written.
    TextEdit {
        id: probe
        // Plain text has no links to hover over (see Hover).
        Hover.taken: false
        visible: false
        font: area.font
        textFormat: TextEdit.PlainText
        text: "国\n国"
    }
    readonly property real pitch: probe.lineCount > 1 ? probe.contentHeight / probe.lineCount : metrics.lineSpacing
    // One rule under each line of text, following the scroll; the row above the first shown
    // line gets its rule only once it holds text. Each is a rounded bar: on a page rebuilt over
    // one laid out differently, the software renderer (Qt 6.4) draws a plain filled rectangle
    // only where the old page's text was; a rounded one it draws whole.
    Item {
        anchors.fill: parent
        clip: true
        Repeater {
            model: Math.max(0, Math.floor((root.height - area.topPadding) / root.pitch) + 2)
            Rectangle {
                required property int index
                readonly property real offset: flick.contentY % root.pitch
                readonly property int line: index - 1 + Math.floor(flick.contentY / root.pitch)
                objectName: "rule"
                x: 0
                y: area.topPadding + index * root.pitch + 4 - offset
                width: root.width
                height: 2
                radius: 1
                color: root.ruleColor
                opacity: 0.45
                visible: line >= 0 && y >= 0 && y < root.height
            }
        }
    }
    Flickable {
        id: flick
        objectName: "scroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: Math.max(height, area.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick

        TextEdit {
            id: area
            Hover.taken: false
            persistentSelection: false
            width: flick.width
            height: Math.max(flick.height, implicitHeight)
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
            Accessible.role: Accessible.EditableText
            Accessible.name: root.placeholder
            cursorDelegate: Rectangle {
                width: 3
                color: Theme.coral
                visible: area.activeFocus
            }
            // The caret's line is kept in view while typing or moving it.
            onCursorRectangleChanged: {
                const r = area.cursorRectangle;
                if (r.y < flick.contentY)
                    flick.contentY = r.y;
                else if (r.y + r.height + area.bottomPadding > flick.contentY + flick.height)
                    flick.contentY = r.y + r.height + area.bottomPadding - flick.height;
            }
        }
        Label {
            x: area.leftPadding
            y: area.topPadding
            width: area.width - area.leftPadding - area.rightPadding
            visible: area.text.length === 0 && area.preeditText.length === 0
            text: root.placeholder
            color: Theme.inkSoft
            wrapMode: Text.Wrap
        }
    }
}
