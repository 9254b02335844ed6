import QtQuick
import Velmora.Host
import Velmora.Ui

// The five item pages and the two skin pages of the wardrobe, in the order of the table:
// each item has its button and its lock, each with its fixed number.
Item {
    id: root
    width: 900
    height: 1050

    readonly property SceneObject headPage: headPageObject
    readonly property SceneObject accessoryPage: accessoryPageObject
    readonly property SceneObject tiePage: tiePageObject
    readonly property SceneObject backgroundPage: backgroundPageObject
    readonly property SceneObject deskPage: deskPageObject
    readonly property WardrobeItemCell paperBag: paperBagCell
    readonly property WardrobeItemCell kaomoji: kaomojiCell
    readonly property WardrobeItemCell clockHead: clockHeadCell
    readonly property WardrobeItemCell moonHead: moonHeadCell
    readonly property WardrobeItemCell glasses: glassesCell
    readonly property WardrobeItemCell neonGlasses: neonGlassesCell
    readonly property WardrobeItemCell badge: badgeCell
    readonly property WardrobeItemCell bow: bowCell
    readonly property WardrobeItemCell bell: bellCell
    readonly property WardrobeItemCell sleepMask: sleepMaskCell
    readonly property WardrobeItemCell brooch: broochCell
    readonly property WardrobeItemCell headphones: headphonesCell
    readonly property WardrobeItemCell knitScarf: knitScarfCell
    readonly property WardrobeItemCell plainTie: plainTieCell
    readonly property WardrobeItemCell stripedTie: stripedTieCell
    readonly property WardrobeItemCell fishTie: fishTieCell
    readonly property WardrobeItemCell starTie: starTieCell
    readonly property WardrobeItemCell plant: plantCell
    readonly property WardrobeItemCell stringLights: stringLightsCell
    readonly property WardrobeItemCell picture: pictureCell
    readonly property WardrobeItemCell mug: mugCell
    readonly property WardrobeItemCell cake: cakeCell
    readonly property WardrobeItemCell memoBoard: memoBoardCell
    readonly property WardrobeItemCell fileRack: fileRackCell
    readonly property WardrobeItemCell seal: sealCell
    readonly property WardrobeItemCell sleepySeal: sleepySealCell
    readonly property WardrobeItemCell sealCushion: sealCushionCell
    readonly property WardrobeItemCell snowman: snowmanCell
    readonly property WardrobeItemCell firecrackers: firecrackersCell
    readonly property WardrobeItemCell chocolate: chocolateCell
    readonly property SceneObject userBubblePage: userBubblePageObject
    readonly property SceneObject aiBubblePage: aiBubblePageObject
    readonly property WardrobeSkinCell userPlain: userPlainCell
    readonly property WardrobeSkinCell userMint: userMintCell
    readonly property WardrobeSkinCell userTea: userTeaCell
    readonly property WardrobeSkinCell aiPlain: aiPlainCell
    readonly property WardrobeSkinCell aiCard: aiCardCell
    readonly property WardrobeSkinCell aiSpring: aiSpringCell

    SceneObject {
        id: headPageObject
        objectName: "page_Head"
        anchors.fill: parent
        Grid {
            columns: 3
            spacing: 15
            WardrobeItemCell { id: paperBagCell; itemId: "纸袋头"; buttonNumber: 101; lockNumber: 201; art: "wardrobe/head_paperbag.svg"; crop: Qt.rect(90, 20, 540, 450) }
            WardrobeItemCell { id: kaomojiCell; itemId: "颜表情头"; buttonNumber: 102; lockNumber: 202; locked: true; art: "wardrobe/head_kaomoji.svg"; crop: Qt.rect(90, 30, 540, 420) }
            WardrobeItemCell { id: clockHeadCell; itemId: "闹钟头"; buttonNumber: 103; lockNumber: 203; locked: true; art: "wardrobe/head_clock.svg"; crop: Qt.rect(90, 0, 540, 480) }
            WardrobeItemCell { id: moonHeadCell; itemId: "月亮灯头"; buttonNumber: 104; lockNumber: 204; locked: true; art: "wardrobe/head_moon.svg"; crop: Qt.rect(60, 0, 600, 520) }
        }
    }
    SceneObject {
        id: accessoryPageObject
        objectName: "page_Accessory"
        anchors.fill: parent
        Grid {
            columns: 3
            spacing: 15
            WardrobeItemCell { id: glassesCell; itemId: "圆框眼镜"; buttonNumber: 105; lockNumber: 205; art: "wardrobe/glasses_round.svg"; crop: Qt.rect(210, 200, 300, 120) }
            WardrobeItemCell { id: neonGlassesCell; itemId: "荧光墨镜"; buttonNumber: 106; lockNumber: 206; art: "wardrobe/glasses_neon.svg"; crop: Qt.rect(200, 210, 320, 110) }
            WardrobeItemCell { id: badgeCell; itemId: "工牌"; coveredWhileLocked: true; buttonNumber: 107; lockNumber: 207; locked: true; art: "wardrobe/badge.svg"; crop: Qt.rect(280, 420, 220, 290) }
            WardrobeItemCell { id: bowCell; itemId: "蝴蝶结"; buttonNumber: 108; lockNumber: 208; locked: true; art: "wardrobe/bow.svg"; crop: Qt.rect(140, 20, 210, 150) }
            WardrobeItemCell { id: bellCell; itemId: "铃铛"; buttonNumber: 109; lockNumber: 209; locked: true; art: "wardrobe/bell.svg"; crop: Qt.rect(184, 96, 120, 100) }
            WardrobeItemCell { id: sleepMaskCell; itemId: "眼罩"; buttonNumber: 110; lockNumber: 210; locked: true; art: "wardrobe/sleep_mask.svg"; crop: Qt.rect(140, 168, 440, 90) }
            WardrobeItemCell { id: broochCell; itemId: "胸针"; buttonNumber: 111; lockNumber: 211; locked: true; art: "wardrobe/brooch.svg"; crop: Qt.rect(428, 472, 76, 76) }
            WardrobeItemCell { id: headphonesCell; itemId: "耳机"; buttonNumber: 112; lockNumber: 212; locked: true; art: "wardrobe/headphones.svg"; crop: Qt.rect(76, 10, 568, 340) }
            WardrobeItemCell { id: knitScarfCell; itemId: "围巾"; buttonNumber: 113; lockNumber: 213; locked: true; art: "wardrobe/scarf_knit.svg"; crop: Qt.rect(190, 390, 340, 290) }
        }
    }
    SceneObject {
        id: tiePageObject
        objectName: "page_Tie"
        anchors.fill: parent
        Grid {
            columns: 3
            spacing: 15
            WardrobeItemCell { id: plainTieCell; itemId: "素色领带"; buttonNumber: 114; lockNumber: 214; art: "wardrobe/tie_plain.svg"; crop: Qt.rect(300, 414, 120, 246) }
            WardrobeItemCell { id: stripedTieCell; itemId: "条纹领带"; buttonNumber: 115; lockNumber: 215; locked: true; art: "wardrobe/tie_striped.svg"; crop: Qt.rect(300, 414, 120, 246) }
            WardrobeItemCell { id: fishTieCell; itemId: "鱼领带"; buttonNumber: 116; lockNumber: 216; locked: true; art: "wardrobe/tie_fish.svg"; crop: Qt.rect(300, 414, 120, 246) }
            WardrobeItemCell { id: starTieCell; itemId: "星星领带"; buttonNumber: 117; lockNumber: 217; locked: true; art: "wardrobe/tie_star.svg"; crop: Qt.rect(300, 414, 120, 246) }
        }
    }
    SceneObject {
        id: backgroundPageObject
        objectName: "page_Background"
        anchors.fill: parent
        Grid {
            columns: 3
            spacing: 15
            WardrobeItemCell { id: plantCell; itemId: "绿植"; buttonNumber: 118; lockNumber: 218; art: "wardrobe/plant.svg"; crop: Qt.rect(0, 0, 240, 400); artSize: Qt.size(240, 400) }
            WardrobeItemCell { id: stringLightsCell; itemId: "灯串"; coveredWhileLocked: true; buttonNumber: 119; lockNumber: 219; locked: true; art: "wardrobe/string_lights.svg"; crop: Qt.rect(300, 20, 480, 160); artSize: Qt.size(1080, 200) }
            WardrobeItemCell { id: pictureCell; itemId: "挂画"; buttonNumber: 120; lockNumber: 220; locked: true; art: "wardrobe/picture.svg"; crop: Qt.rect(0, 0, 180, 120); artSize: Qt.size(180, 120) }
        }
    }
    SceneObject {
        id: deskPageObject
        objectName: "page_DeskItem"
        anchors.fill: parent
        Grid {
            columns: 3
            spacing: 15
            WardrobeItemCell { id: mugCell; itemId: "马克杯"; buttonNumber: 121; lockNumber: 221; art: "wardrobe/mug.svg"; crop: Qt.rect(0, 0, 140, 150); artSize: Qt.size(140, 150) }
            WardrobeItemCell { id: cakeCell; itemId: "桌面配饰"; buttonNumber: 122; lockNumber: 222; locked: true; art: "wardrobe/cake.svg"; crop: Qt.rect(0, 0, 140, 120); artSize: Qt.size(140, 120) }
            WardrobeItemCell { id: memoBoardCell; itemId: "便签板"; coveredWhileLocked: true; buttonNumber: 123; lockNumber: 223; locked: true; art: "wardrobe/memo_board.svg"; crop: Qt.rect(0, 0, 150, 240); artSize: Qt.size(150, 240) }
            WardrobeItemCell { id: fileRackCell; itemId: "文件架"; buttonNumber: 124; lockNumber: 224; locked: true; art: "wardrobe/file_rack.svg"; crop: Qt.rect(0, 0, 120, 200); artSize: Qt.size(120, 200) }
            WardrobeItemCell { id: sealCell; itemId: "小海豹"; buttonNumber: 125; lockNumber: 225; locked: true; art: "wardrobe/seal_small.svg"; crop: Qt.rect(0, 0, 110, 90); artSize: Qt.size(110, 90) }
            WardrobeItemCell { id: sleepySealCell; itemId: "瞌睡海豹"; buttonNumber: 126; lockNumber: 226; locked: true; art: "wardrobe/seal_sleepy.svg"; crop: Qt.rect(0, 0, 150, 100); artSize: Qt.size(150, 100) }
            WardrobeItemCell { id: sealCushionCell; itemId: "海豹抱枕"; buttonNumber: 127; lockNumber: 227; locked: true; art: "wardrobe/seal_cushion.svg"; crop: Qt.rect(0, 0, 240, 100); artSize: Qt.size(240, 100) }
            WardrobeItemCell { id: snowmanCell; itemId: "雪人"; buttonNumber: 128; lockNumber: 228; locked: true; art: "wardrobe/snowman.svg"; crop: Qt.rect(0, 0, 100, 130); artSize: Qt.size(100, 130) }
            WardrobeItemCell { id: firecrackersCell; itemId: "鞭炮"; buttonNumber: 129; lockNumber: 229; locked: true; art: "wardrobe/firecrackers.svg"; crop: Qt.rect(0, 0, 100, 320); artSize: Qt.size(100, 320) }
            WardrobeItemCell { id: chocolateCell; itemId: "巧克力"; buttonNumber: 130; lockNumber: 230; locked: true; art: "wardrobe/chocolate.svg"; crop: Qt.rect(0, 0, 120, 60); artSize: Qt.size(120, 60) }
        }
    }
    SceneObject {
        id: userBubblePageObject
        objectName: "page_UserBubble"
        anchors.fill: parent
        Grid {
            columns: 3
            spacing: 15
            WardrobeSkinCell { id: userPlainCell; side: "user"; bubbleId: "默认"; title: "简洁"; buttonNumber: 301; fill: "#dbe5ee"; edge: Theme.outline
                bubble: Component { ChatBubbleCard { user: true } }
            }
            WardrobeSkinCell { id: userMintCell; side: "user"; bubbleId: "薄荷"; title: "薄荷"; buttonNumber: 302; fill: "#dfeadb"; edge: "#7f9472"
                bubble: Component { WardrobeBubble { user: true; fill: "#dfeadb"; edge: "#7f9472" } }
            }
            WardrobeSkinCell { id: userTeaCell; side: "user"; bubbleId: "奶茶"; title: "奶茶"; buttonNumber: 303; fill: "#f0dfc6"; edge: "#b98e66"
                bubble: Component { WardrobeBubble { user: true; fill: "#f0dfc6"; edge: "#b98e66" } }
            }
        }
    }
    SceneObject {
        id: aiBubblePageObject
        objectName: "page_AiBubble"
        anchors.fill: parent
        Grid {
            columns: 3
            spacing: 15
            WardrobeSkinCell { id: aiPlainCell; side: "ai"; bubbleId: "默认"; title: "简洁"; buttonNumber: 311; fill: Theme.paper; edge: Theme.outline
                bubble: Component { ChatBubbleCard {} }
            }
            WardrobeSkinCell { id: aiCardCell; side: "ai"; bubbleId: "对话框"; title: "对话框"; buttonNumber: 312; lockNumber: 412; locked: true; fill: "#dbe6f0"; edge: "#6f8cab"
                bubble: Component { WardrobeBubble { fill: "#dbe6f0"; edge: "#6f8cab" } }
            }
            WardrobeSkinCell { id: aiSpringCell; side: "ai"; bubbleId: "新春"; title: "新春"; buttonNumber: 313; lockNumber: 413; locked: true; fill: "#f8d9cf"; edge: "#d4594c"
                bubble: Component { WardrobeBubble { fill: "#f8d9cf"; edge: "#d4594c" } }
            }
        }
    }
}
