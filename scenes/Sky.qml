pragma ComponentBehavior: Bound

import QtQuick
import Velmora.Host
import Velmora.Sky
import Velmora.Ui

// The sky behind the window pane, which follows the time of day: the main sky picture, the
// four period objects and their fade layers (the new picture fades in over the old one
// during a change), two clouds of the scene that float in small circles, and the pooled
// clouds, birds and stars that drift across. Everything lies behind the wall, so only what
// is in the pane shows; pooled elements start and end out of sight behind the wall.
Item {
    id: root
    required property SpriteImage windowLight
    readonly property DynamicSky sky: dynamicSky
    width: 1080
    height: 1920

    component FadeLayer: SceneObject {
        x: 110; y: 190; width: 560; height: 700
        active: false
        SpriteImage { anchors.fill: parent; preserveAspect: false }
    }
    component PeriodObject: SceneObject { active: false }

    SpriteImage {
        id: mainSky
        objectName: "sky"
        x: 110; y: 190; width: 560; height: 700
        preserveAspect: false
    }
    PeriodObject { id: morning; objectName: "skyMorning" }
    PeriodObject { id: noon; objectName: "skyNoon" }
    PeriodObject { id: dusk; objectName: "skyDusk" }
    PeriodObject { id: night; objectName: "skyNight" }
    FadeLayer { id: nextMorning; objectName: "skyFadeMorning" }
    FadeLayer { id: nextNoon; objectName: "skyFadeNoon" }
    FadeLayer { id: nextDusk; objectName: "skyFadeDusk" }
    FadeLayer { id: nextNight; objectName: "skyFadeNight" }

    // The scene's own clouds, high in the pane.
    SceneObject {
        id: farCloud
        objectName: "skyCloudFar"
        x: 150; y: 250; width: 300; height: 110
        SpriteImage { anchors.fill: parent; preserveAspect: false; source: "qrc:/assets/art/room/cloud_2.svg" }
    }
    SceneObject {
        id: smallCloud
        objectName: "skyCloudSmall"
        x: 470; y: 330; width: 160; height: 76
        SpriteImage { anchors.fill: parent; preserveAspect: false; source: "qrc:/assets/art/room/cloud_3.svg" }
    }

    // The pooled elements are placed about the middle of the pane.
    SceneObject {
        id: elements
        objectName: "skyElements"
        x: 390
        y: 540
    }

    Component {
        id: cloudTemplate
        SceneObject {
            active: false
            width: 220; height: 100
            SpriteImage { anchors.fill: parent; preserveAspect: false; source: "qrc:/assets/art/room/cloud_1.svg" }
        }
    }
    Component {
        id: birdTemplate
        SceneObject {
            id: bird
            active: false
            width: 60; height: 30
            // One of the two drawings shows at a time; the other is out of the scene graph,
            // decoded ahead so that the next beat costs no decoding.
            Piece { id: wingsUp; file: "room/bird_1.svg"; area: Qt.rect(0, 0, 60, 30); visible: opacity > 0; decodeAhead: true }
            Piece { id: wingsDown; file: "room/bird_2.svg"; area: Qt.rect(0, 0, 60, 30); opacity: 0; visible: opacity > 0; decodeAhead: true }
            // The wing beat: "Speed" is the bird's speed, so a faster bird beats faster.
            Animator {
                parameters: [ AnimatorParameter { name: "Speed"; kind: AnimatorParameter.Float; value: 1 } ]
                outputRate: 30
                AnimatorLayer {
                    name: "Base Layer"
                    entry: "flap"
                    states: [
                        AnimatorState {
                            name: "flap"; duration: 3.6; loop: true; speedParameter: "Speed"
                            AnimatorTrack { target: wingsUp; property: "opacity"; times: [0, 1.8]; values: [1, 0]; ease: AnimatorTrack.Step }
                            AnimatorTrack { target: wingsDown; property: "opacity"; times: [0, 1.8]; values: [0, 1]; ease: AnimatorTrack.Step }
                        }
                    ]
                }
            }
        }
    }
    Component {
        id: starTemplate
        SceneObject {
            active: false
            width: 120; height: 120
            SpriteImage { anchors.fill: parent; source: "qrc:/assets/art/room/stars.svg" }
        }
    }

    DynamicSky {
        id: dynamicSky
        // The four periods with their pictures; the colours and counts are the sky's own, and
        // the birds are fast enough to cross the pane in their short flight.
        timeConfigs: [
            TimeOfDayConfig {
                timeName: "早晨"; startHour: 5; skySprite: "qrc:/assets/art/room/sky_morning.svg"
                cloudColor: Qt.rgba(0.9, 0.95, 1, 1); windowColor: Qt.rgba(1, 0.9, 0.7, 1)
                maxClouds: 3; maxBirds: 3; maxStars: 0; spawnBirds: true
                cloudSpeed: 0.4; birdSpeed: 9; starTwinkleSpeed: 1
            },
            TimeOfDayConfig {
                timeName: "中午"; startHour: 10; skySprite: "qrc:/assets/art/room/sky_noon.svg"
                cloudColor: Qt.rgba(1, 1, 1, 1); windowColor: Qt.rgba(1, 1, 1, 1)
                maxClouds: 5; maxBirds: 3; maxStars: 0; spawnBirds: true
                cloudSpeed: 0.6; birdSpeed: 10; starTwinkleSpeed: 1
            },
            TimeOfDayConfig {
                timeName: "黄昏"; startHour: 16; skySprite: "qrc:/assets/art/room/sky_dusk.svg"
                cloudColor: Qt.rgba(1, 0.8, 0.6, 1); windowColor: Qt.rgba(1, 0.6, 0.4, 1)
                maxClouds: 2; maxBirds: 0; maxStars: 0; spawnBirds: false
                cloudSpeed: 0.3; birdSpeed: 9; starTwinkleSpeed: 1
            },
            TimeOfDayConfig {
                timeName: "夜晚"; startHour: 19; skySprite: "qrc:/assets/art/room/sky_night.svg"
                cloudColor: Qt.rgba(0.2, 0.2, 0.4, 1); windowColor: Qt.rgba(0.2, 0.2, 0.3, 1)
                maxClouds: 0; maxBirds: 0; maxStars: 15; spawnBirds: false
                cloudSpeed: 0.1; birdSpeed: 9; starTwinkleSpeed: 1
            }
        ]
        skyRenderer: mainSky
        morningObj: morning; noonObj: noon; duskObj: dusk; nightObj: night
        nextMorningObj: nextMorning; nextNoonObj: nextNoon; nextDuskObj: nextDusk; nextNightObj: nextNight
        clouds: [farCloud, smallCloud]
        // 28 interface units to a sky unit: the pane is about 19 units wide and 24 high.
        worldUnit: 28
        cloudScaleRange: Qt.point(0.6, 1.2)
        cloudBoundaryX: Qt.point(-16, 16)
        cloudBoundaryY: Qt.point(2, 10)
        birdBoundaryY: Qt.point(0, 5)
        starBoundaryX: Qt.point(-9, 9)
        starBoundaryY: Qt.point(-1, 11)
        cloudTemplate: cloudTemplate
        birdTemplate: birdTemplate
        starTemplate: starTemplate
        dynamicElementsParent: elements
        windows: [root.windowLight]
    }
}
