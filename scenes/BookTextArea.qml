pragma ComponentBehavior: Bound

import QtQuick
import Velmora.Host
import Velmora.Ui

// A book page's writing area: several lines of text on faint ruled lines that scroll with
// it, a soft placeholder while empty, a coral caret. Components read and set `text`; with
// `interactable` false it is read-only.
SceneObject {
    id: root
    property alias text: area.text
    property string placeholder: ""
    property bool interactable: true
    property alias area: area

    Accessible.role: Accessible.EditableText
    Accessible.name: root.placeholder

    FontMetrics {
        id: metrics
        font: Theme.bodyFont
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
    // The ruled lines lie behind the text and follow its scrolling, one line of text apart.
    // Each is a rounded bar: on a page rebuilt over one laid out differently, whose text outgrows
    // its view, the software renderer (Qt 6.4) draws a plain filled rectangle only where the old
    // page's text was; a rounded one it draws whole.
    Item {
        anchors.fill: parent
        Repeater {
            model: Math.max(0, Math.floor((root.height - area.topPadding + 4) / root.pitch) - 1)
            Rectangle {
                required property int index
                objectName: "rule"
                x: 0
                y: area.topPadding + (index + 1) * root.pitch - 4 - (flick.contentY % root.pitch)
                width: root.width
                height: 2
                radius: 1
                color: "#e3d6bf"
            }
        }
    }
    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: root.width
        contentHeight: Math.max(height, area.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick

        TextEdit {
            id: area
            Hover.taken: false
            width: root.width
            height: Math.max(root.height, implicitHeight)
            persistentSelection: false
            topPadding: 8
            bottomPadding: 24
            leftPadding: 8
            rightPadding: 8
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font: Theme.bodyFont
            color: Theme.ink
            selectionColor: Theme.dustyBlue
            selectedTextColor: Theme.paper
            selectByMouse: true
            readOnly: !root.interactable
            Accessible.role: Accessible.EditableText
            Accessible.name: root.placeholder
            cursorDelegate: Rectangle {
                width: 3
                color: Theme.coral
                visible: area.activeFocus
            }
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
            width: root.width - area.leftPadding - area.rightPadding
            visible: area.text.length === 0 && area.preeditText.length === 0
            text: root.placeholder
            color: Theme.inkSoft
            wrapMode: Text.Wrap
        }
    }
}
