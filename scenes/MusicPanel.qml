import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Music

// The music player: its panel, opened by `openButton`, over the dimmed room. A record that
// turns while a song plays, the song's title and artist, play and the two song steps, the
// two white-noise channels with their steps, and one slider for the channel chosen below
// it. The player sits on an object of its own, beside its song channel, so that it plays on
// while the panel is closed.
Item {
    id: root
    required property Button openButton
    readonly property SceneObject panelObject: panel
    readonly property MusicPlayer player: musicPlayer
    /// The song channel, beside the player on its object (the focus timer's `backgroundMusic`).
    readonly property AudioChannel songChannel: bgmChannel
    width: 1080
    height: 1920

    // One white-noise channel: its icon and name, the clip's label between two steps.
    component NoiseRow: Item {
        id: row
        required property string channel
        required property url iconSource
        required property string prefix
        readonly property Button prevButton: prev
        readonly property Button nextButton: next
        readonly property Label nameLabel: name
        width: 780
        height: 112
        Rectangle {
            anchors.fill: parent
            radius: 56
            color: Theme.oat
            border.color: Theme.outline
            border.width: 3
        }
        SpriteImage { x: 28; y: 24; width: 64; height: 64; source: row.iconSource }
        Label {
            x: 108
            anchors.verticalCenter: parent.verticalCenter
            text: row.channel
            font: Theme.smallFont
            color: Theme.inkSoft
        }
        VButton {
            id: prev
            objectName: row.prefix + "PrevButton"
            x: 300
            anchors.verticalCenter: parent.verticalCenter
            width: 112
            height: 100
            icon: "qrc:/assets/art/ui/icons/chevron_left.svg"
            Accessible.name: row.channel + " 上一个"
        }
        Label {
            id: name
            objectName: row.prefix + "NameText"
            x: 412
            width: 244
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font: Theme.bodyFont
        }
        VButton {
            id: next
            objectName: row.prefix + "NextButton"
            x: 656
            anchors.verticalCenter: parent.verticalCenter
            width: 112
            height: 100
            icon: "qrc:/assets/art/ui/icons/chevron_right.svg"
            Accessible.name: row.channel + " 下一个"
        }
    }

    SceneObject {
        id: panel
        objectName: "musicPanel"
        width: 1080
        height: 1920
        active: false
        ModalPanel {}
        GroupAlpha { id: panelGroup; alpha: 0 }
        UIAnim {}

        Rectangle {
            anchors.fill: parent
            color: Theme.dim
            MouseArea { anchors.fill: parent }
        }
        SpriteImage {
            x: 90
            y: 200
            width: 900
            height: 1500
            source: "qrc:/assets/art/ui/card.svg"
            preserveAspect: false
        }
        SpriteImage { x: 150; y: 262; width: 72; height: 72; source: "qrc:/assets/art/ui/icons/music.svg" }
        Label {
            x: 236
            y: 266
            text: "音乐"
            font: Theme.titleFont
        }
        VButton {
            id: closeButton
            objectName: "closeButton"
            x: 790
            y: 250
            width: 150
            text: "关闭"
        }

        // The record, its tonearm, and the badge shown while the user has paused.
        SpriteImage {
            id: record
            objectName: "recordImage"
            x: 350
            y: 370
            width: 380
            height: 380
            source: "qrc:/assets/art/ui/music/record.svg"
        }
        SpriteImage { x: 694; y: 346; width: 110; height: 238; source: "qrc:/assets/art/ui/music/tonearm.svg" }
        SceneObject {
            id: pauseEffect
            objectName: "pauseEffectObject"
            x: 480
            y: 500
            width: 120
            height: 120
            active: false
            SpriteImage { anchors.fill: parent; source: "qrc:/assets/art/ui/music/paused.svg" }
        }

        Label {
            id: songName
            objectName: "songNameText"
            x: 150
            y: 776
            width: 780
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font: Theme.titleFont
        }
        Label {
            id: artistName
            objectName: "artistNameText"
            x: 150
            y: 852
            width: 780
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font: Theme.bodyFont
            color: Theme.inkSoft
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 924
            spacing: 24
            VButton {
                id: previous
                objectName: "previousButton"
                width: 220
                text: "上一首"
                icon: "qrc:/assets/art/ui/icons/previous.svg"
            }
            VButton {
                id: playPause
                objectName: "playPauseButton"
                width: 220
                text: musicPlayer.isPlaying ? "暂停" : "播放"
                fill: Theme.sage
                ink: Theme.inkDeep
                icon: musicPlayer.isPlaying ? "qrc:/assets/art/ui/icons/pause.svg" : "qrc:/assets/art/ui/icons/play.svg"
            }
            VButton {
                id: next
                objectName: "nextButton"
                width: 220
                text: "下一首"
                icon: "qrc:/assets/art/ui/icons/next.svg"
            }
        }

        NoiseRow {
            id: white1
            x: 150
            y: 1082
            channel: "白噪音 1"
            prefix: "white1"
            iconSource: "qrc:/assets/art/ui/icons/rain.svg"
        }
        NoiseRow {
            id: white2
            x: 150
            y: 1212
            channel: "白噪音 2"
            prefix: "white2"
            iconSource: "qrc:/assets/art/ui/icons/keys.svg"
        }

        // Which channel the slider sets.
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 1364
            spacing: 16
            VButton {
                id: bgmVolume
                objectName: "bgmVolumeButton"
                width: 240
                text: "音乐"
                icon: "qrc:/assets/art/ui/icons/music.svg"
                fill: selected ? Theme.dustyBlue : Theme.paper
                ink: selected ? Theme.inkDeep : Theme.ink
            }
            VButton {
                id: white1Volume
                objectName: "white1VolumeButton"
                width: 240
                text: "白噪音1"
                icon: "qrc:/assets/art/ui/icons/rain.svg"
                fill: selected ? Theme.dustyBlue : Theme.paper
                ink: selected ? Theme.inkDeep : Theme.ink
            }
            VButton {
                id: white2Volume
                objectName: "white2VolumeButton"
                width: 240
                text: "白噪音2"
                icon: "qrc:/assets/art/ui/icons/keys.svg"
                fill: selected ? Theme.dustyBlue : Theme.paper
                ink: selected ? Theme.inkDeep : Theme.ink
            }
        }
        Label {
            x: 160
            y: 1540
            text: "音量"
            font: Theme.bodyFont
            color: Theme.inkSoft
        }
        VSlider {
            id: volume
            objectName: "volumeSlider"
            name: "音量"
            x: 290
            y: 1518
            width: 630
        }
    }

    SceneObject {
        objectName: "MusicPlayer"
        AudioChannel { id: bgmChannel }
        MusicPlayer {
            id: musicPlayer
            musicClips: MusicLists.songs
            whiteNoiseClips1: MusicLists.whiteNoise1
            whiteNoiseClips2: MusicLists.whiteNoise2
            musicPanel: panel
            panelAlphaGroup: panelGroup
            recordImage: record
            songNameText: songName
            artistNameText: artistName
            white1NameText: white1.nameLabel
            white2NameText: white2.nameLabel
            pauseEffectObject: pauseEffect
            playPauseButton: playPause
            nextButton: next
            previousButton: previous
            white1PrevButton: white1.prevButton
            white1NextButton: white1.nextButton
            white2PrevButton: white2.prevButton
            white2NextButton: white2.nextButton
            bgmVolumeButton: bgmVolume
            white1VolumeButton: white1Volume
            white2VolumeButton: white2Volume
            volumeSlider: volume
            musicButton: root.openButton
            closeButton: closeButton
        }
    }
}
