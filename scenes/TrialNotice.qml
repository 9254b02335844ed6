import QtQuick
import Velmora.Host
import Velmora.Ui

// The notice that a feature is still under development: a dark card near the top of the
// screen with the tool icon, the orange title and the light thank-you line.
SceneObject {
    id: root
    objectName: "trialNotice"
    readonly property Label title: titleLabel
    readonly property Label body: bodyLabel
    x: 110
    y: 230
    width: 860
    height: 240
    active: false

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 10
        radius: 40
        color: Theme.outline
        opacity: 0.3
    }
    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: 10
        radius: 40
        color: Theme.inkDeep
        border.color: Theme.outline
        border.width: 3
    }
    Rectangle {
        x: 36
        y: 52
        width: 124
        height: 124
        radius: 62
        color: Theme.paper
        SpriteImage {
            anchors.centerIn: parent
            width: 88
            height: 88
            source: "qrc:/assets/art/ui/icons/trial.svg"
        }
    }
    Label {
        id: titleLabel
        objectName: "tooltipTitleText"
        x: 190
        y: 34
        width: 640
        elide: Text.ElideRight
        font: Theme.bodyFont
    }
    Label {
        id: bodyLabel
        objectName: "tooltipContentText"
        x: 190
        y: 96
        width: 640
        wrapMode: Text.Wrap
        lineHeight: 1.15
        font: Theme.smallFont
    }
}
