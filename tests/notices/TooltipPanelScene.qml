import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Notices

// The general tooltip panel, which no scene of the app places, on a button that shows it.
SceneObject {
    id: root
    objectName: "TooltipPanelScene"
    width: 1080
    height: 1920

    SceneObject {
        id: panel
        objectName: "tooltipPanel"
        x: 140
        y: 600
        width: 800
        height: 240
        SpriteImage { id: back; objectName: "background"; anchors.fill: parent; color: Theme.inkDeep; radius: 40 }
        Label { id: title; objectName: "title"; x: 40; y: 30; color: Theme.paper }
        Label { id: content; objectName: "content"; x: 40; y: 100; color: Theme.paper; font: Theme.smallFont }
        TooltipPanel { objectName: "tooltip"; titleText: title; contentText: content; backgroundImage: back }
    }
}
