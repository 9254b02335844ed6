import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Notices

// A small scene with one unfinished button, its notice and the notices' manager.
SceneObject {
    id: root
    objectName: "NoticeScene"
    width: 1080
    height: 1920

    VButton { id: trial; objectName: "trial"; x: 100; y: 100; text: "新功能" }
    VButton { id: locked; objectName: "locked"; x: 100; y: 300; text: "锁着"; interactable: false }
    SceneObject {
        id: notice
        objectName: "notice"
        y: 600
        width: 800
        height: 200
        Label { id: title; objectName: "title" }
        Label { id: body; objectName: "body"; y: 60 }
    }
    SceneObject {
        objectName: "manager"
        DevTrialManager {
            tooltipObject: notice
            tooltipTitleText: title
            tooltipContentText: body
            trialButtons: [
                TrialButtonConfig { button: trial },
                TrialButtonConfig { button: locked; buttonName: "锁" }
            ]
        }
    }
}
