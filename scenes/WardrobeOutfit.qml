import QtQuick

// Every wardrobe item drawn where it belongs: heads, accessories and ties in Brimmo's slots
// (so they follow the head and the breath), backgrounds on the wall behind Brimmo, desk
// items on the desk in front of it. The wardrobe panel names each drawing by its property.
Item {
    id: root
    required property BrimmoLayers layers
    required property Item room
    required property Item desk

    // Heads cover the pillow from the head group's top slot.
    readonly property WardrobeLayer paperBag: WardrobeLayer { parent: root.layers.slotAccessoryHead; file: "head_paperbag" }
    readonly property WardrobeLayer kaomoji: WardrobeLayer { parent: root.layers.slotAccessoryHead; file: "head_kaomoji" }
    readonly property WardrobeLayer clockHead: WardrobeLayer { parent: root.layers.slotAccessoryHead; file: "head_clock" }
    readonly property WardrobeLayer moonHead: WardrobeLayer { parent: root.layers.slotAccessoryHead; file: "head_moon" }
    Binding {
        target: root.layers
        property: "headCovered"
        value: root.paperBag.active || root.kaomoji.active || root.clockHead.active || root.moonHead.active
    }
    // Accessories: on the face and the head (drawn after the heads, so they sit on any of
    // them), and on the chest.
    readonly property WardrobeLayer glasses: WardrobeLayer { parent: root.layers.slotAccessoryHead; file: "glasses_round" }
    readonly property WardrobeLayer glassesOnBag: WardrobeLayer { parent: root.layers.slotAccessoryHead; file: "glasses_round_bag" }
    readonly property WardrobeLayer glassesOnMoon: WardrobeLayer { parent: root.layers.slotAccessoryHead; file: "glasses_round_moon" }
    readonly property WardrobeLayer neonGlasses: WardrobeLayer { parent: root.layers.slotAccessoryHead; file: "glasses_neon" }
    readonly property WardrobeLayer sleepMask: WardrobeLayer { parent: root.layers.slotAccessoryHead; file: "sleep_mask" }
    readonly property WardrobeLayer headphones: WardrobeLayer { parent: root.layers.slotAccessoryHead; file: "headphones" }
    readonly property WardrobeLayer bow: WardrobeLayer { parent: root.layers.slotAccessoryHead; file: "bow" }
    readonly property WardrobeLayer bell: WardrobeLayer { parent: root.layers.slotAccessoryHead; file: "bell" }
    readonly property WardrobeLayer badge: WardrobeLayer { parent: root.layers.slotAccessoryChest; file: "badge" }
    readonly property WardrobeLayer brooch: WardrobeLayer { parent: root.layers.slotAccessoryChest; file: "brooch" }
    readonly property WardrobeLayer knitScarf: WardrobeLayer { parent: root.layers.slotAccessoryChest; file: "scarf_knit" }
    // Ties share the plain tie's outline, so each covers the one drawn beneath.
    readonly property WardrobeLayer plainTie: WardrobeLayer { parent: root.layers.slotTie; file: "tie_plain" }
    readonly property WardrobeLayer stripedTie: WardrobeLayer { parent: root.layers.slotTie; file: "tie_striped" }
    readonly property WardrobeLayer fishTie: WardrobeLayer { parent: root.layers.slotTie; file: "tie_fish" }
    readonly property WardrobeLayer starTie: WardrobeLayer { parent: root.layers.slotTie; file: "tie_star" }
    // Backgrounds, in room units.
    readonly property WardrobePiece plant: WardrobePiece { parent: root.room; file: "plant"; area: Qt.rect(14, 796, 240, 400) }
    readonly property WardrobePiece stringLights: WardrobePiece { parent: root.room; file: "string_lights"; area: Qt.rect(0, 24, 1080, 200) }
    readonly property WardrobePiece picture: WardrobePiece { parent: root.room; file: "picture"; area: Qt.rect(760, 428, 150, 100) }
    // Desk items, in the desk's units: its top runs from y 0 (back) to 86 (front).
    readonly property WardrobePiece mug: WardrobePiece { parent: root.desk; file: "mug"; area: Qt.rect(28, -110, 140, 150) }
    readonly property WardrobePiece cake: WardrobePiece { parent: root.desk; file: "cake"; area: Qt.rect(172, -80, 140, 120) }
    readonly property WardrobePiece memoBoard: WardrobePiece { parent: root.desk; file: "memo_board"; area: Qt.rect(920, -190, 150, 240) }
    readonly property WardrobePiece fileRack: WardrobePiece { parent: root.desk; file: "file_rack"; area: Qt.rect(806, -150, 120, 200) }
    readonly property WardrobePiece seal: WardrobePiece { parent: root.desk; file: "seal_small"; area: Qt.rect(590, -30, 110, 90) }
    readonly property WardrobePiece sleepySeal: WardrobePiece { parent: root.desk; file: "seal_sleepy"; area: Qt.rect(34, -16, 150, 100) }
    readonly property WardrobePiece sealCushion: WardrobePiece { parent: root.desk; file: "seal_cushion"; area: Qt.rect(800, -12, 240, 100) }
    readonly property WardrobePiece snowman: WardrobePiece { parent: root.desk; file: "snowman"; area: Qt.rect(284, -74, 100, 130) }
    readonly property WardrobePiece firecrackers: WardrobePiece { parent: root.room; file: "firecrackers"; area: Qt.rect(0, 150, 76, 244) }
    readonly property WardrobePiece chocolate: WardrobePiece { parent: root.desk; file: "chocolate"; area: Qt.rect(196, 24, 120, 60) }
}
