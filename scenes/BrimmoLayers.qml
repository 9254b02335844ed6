import QtQuick
import Velmora.Character

// Brimmo's drawings, one item a slot in the order of poses.json, every drawing in the shared
// 720 x 960 viewBox. The slots before the desk stay here; the rest are shown in `front`, an
// item that the scene lays over the desk. Each drawing is a Layer, shown by its opacity;
// the idle pose is what shows before the animator runs. Named slots are where the wardrobe
// puts its heads, ties and accessories.
Item {
    id: root
    required property Item front
    width: 720
    height: 960

    readonly property Layer shadow: shadowArt
    readonly property Layer contactShadow: contactShadowArt
    readonly property Layer body: bodyArt
    readonly property Layer tiePlain: tiePlainArt
    readonly property Layer head: headArt
    readonly property Layer headDented: headDentedArt
    readonly property Layer scarf: scarfArt
    readonly property Layer scarfDented: scarfDentedArt
    readonly property Layer blush: blushArt
    readonly property Layer blushStrong: blushStrongArt
    readonly property Layer eyesOpen: eyesOpenArt
    readonly property Layer eyesClosed: eyesClosedArt
    readonly property Layer eyesSleepy: eyesSleepyArt
    readonly property Layer eyesSmile: eyesSmileArt
    readonly property Layer eyesSqueeze: eyesSqueezeArt
    readonly property Layer eyesSurprised: eyesSurprisedArt
    readonly property Layer browsSerious: browsSeriousArt
    readonly property Layer browsWorried: browsWorriedArt
    readonly property Layer mouthSmile: mouthSmileArt
    readonly property Layer mouthOpen: mouthOpenArt
    readonly property Layer mouthFlat: mouthFlatArt
    readonly property Layer mouthSmall: mouthSmallArt
    readonly property Layer mouthYawn: mouthYawnArt
    readonly property Layer mouthWavy: mouthWavyArt
    readonly property Layer propClipboard: propClipboardArt
    readonly property Layer armRightRest: armRightRestArt
    readonly property Layer armRightChin: armRightChinArt
    readonly property Layer armRightPen: armRightPenArt
    readonly property Layer armRightStretch: armRightStretchArt
    readonly property Layer armRightMouth: armRightMouthArt
    readonly property Layer armRightWave: armRightWaveArt
    readonly property Layer armLeftRest: armLeftRestArt
    readonly property Layer armLeftGesture: armLeftGestureArt
    readonly property Layer armLeftClipboard: armLeftClipboardArt
    readonly property Layer armLeftStretch: armLeftStretchArt
    readonly property Layer armLeftWave: armLeftWaveArt
    readonly property Layer fxSparkle: fxSparkleArt
    readonly property Layer fxHearts: fxHeartsArt
    readonly property Layer fxThought: fxThoughtArt
    readonly property Layer fxStretch: fxStretchArt
    readonly property Layer fxTear: fxTearArt
    readonly property Layer fxDent: fxDentArt
    readonly property Layer fxSurprise: fxSurpriseArt
    readonly property Layer fxWave: fxWaveArt
    readonly property Scale headScale: headScaleT
    readonly property Rotation headRotation: headRotationT
    readonly property Translate headMove: headMoveT
    readonly property Translate eyesMove: eyesMoveT
    readonly property Item headGroup: headGroupItem
    // The slots the wardrobe dresses.
    readonly property Item slotTie: tieSlot
    readonly property Item slotAccessoryChest: accessoryChestSlot
    readonly property Item slotAccessoryFace: accessoryFaceSlot
    readonly property Item slotAccessoryHead: accessoryHeadSlot
    // While the wardrobe puts another head on, the pillow head and all that belongs to it
    // (the headscarf and its knot, the face) are hidden, so nothing shows behind the new head.
    property bool headCovered: false

    Item {
        id: shadowSlot
        objectName: "slot_shadow"
        width: 720; height: 960
        Layer { id: shadowArt; file: "shadow"; opacity: 1 }
    }
    Item {
        id: armRightBackSlot
        objectName: "slot_armRightBack"
        width: 720; height: 960
    }
    Item {
        id: armLeftBackSlot
        objectName: "slot_armLeftBack"
        width: 720; height: 960
    }
    Item {
        id: bodySlot
        objectName: "slot_body"
        width: 720; height: 960
        Layer { id: bodyArt; file: "body"; opacity: 1 }
    }
    Item {
        id: tieSlot
        objectName: "slot_tie"
        width: 720; height: 960
        Layer { id: tiePlainArt; file: "tie_plain"; opacity: 1 }
    }
    Item {
        id: accessoryChestSlot
        objectName: "slot_accessoryChest"
        width: 720; height: 960
    }
    Item {
        id: headGroupItem
        objectName: "headGroup"
        width: 720; height: 960
        transform: [
            Scale { id: headScaleT; origin.x: 360; origin.y: 410 },
            Rotation { id: headRotationT; origin.x: 360; origin.y: 410 },
            Translate { id: headMoveT }
        ]
        // Breathing: a slow swell of the pillow head and a rise of a few units.
        Breath { breathSpeed: 1.2; breathAmplitude: 0.008; floatSpeed: 0.6; floatAmplitude: 3 }
        Item {
            id: headSlot
            objectName: "slot_head"
            visible: !root.headCovered
            width: 720; height: 960
            Layer { id: headArt; file: "head"; opacity: 1 }
            Layer { id: headDentedArt; file: "head_dented" }
        }
        Item {
            id: scarfSlot
            objectName: "slot_scarf"
            visible: !root.headCovered
            width: 720; height: 960
            Layer { id: scarfArt; file: "scarf"; opacity: 1 }
            Layer { id: scarfDentedArt; file: "scarf_dented" }
        }
        Item {
            id: blushSlot
            objectName: "slot_blush"
            visible: !root.headCovered
            width: 720; height: 960
            Layer { id: blushArt; file: "blush"; opacity: 1 }
            Layer { id: blushStrongArt; file: "blush_strong" }
        }
        Item {
            id: eyesSlot
            objectName: "slot_eyes"
            visible: !root.headCovered
            width: 720; height: 960
            transform: Translate { id: eyesMoveT }
            Layer { id: eyesOpenArt; file: "eyes_open"; opacity: 1 }
            Layer { id: eyesClosedArt; file: "eyes_closed" }
            Layer { id: eyesSleepyArt; file: "eyes_sleepy" }
            Layer { id: eyesSmileArt; file: "eyes_smile" }
            Layer { id: eyesSqueezeArt; file: "eyes_squeeze" }
            Layer { id: eyesSurprisedArt; file: "eyes_surprised" }
        }
        Item {
            id: browsSlot
            objectName: "slot_brows"
            visible: !root.headCovered
            width: 720; height: 960
            Layer { id: browsSeriousArt; file: "brows_serious" }
            Layer { id: browsWorriedArt; file: "brows_worried" }
        }
        Item {
            id: mouthSlot
            objectName: "slot_mouth"
            visible: !root.headCovered
            width: 720; height: 960
            Layer { id: mouthSmileArt; file: "mouth_smile"; opacity: 1 }
            Layer { id: mouthOpenArt; file: "mouth_open" }
            Layer { id: mouthFlatArt; file: "mouth_flat" }
            Layer { id: mouthSmallArt; file: "mouth_small" }
            Layer { id: mouthYawnArt; file: "mouth_yawn" }
            Layer { id: mouthWavyArt; file: "mouth_wavy" }
        }
        Item {
            id: accessoryFaceSlot
            objectName: "slot_accessoryFace"
            width: 720; height: 960
        }
        Item {
            id: accessoryHeadSlot
            objectName: "slot_accessoryHead"
            width: 720; height: 960
        }
    }
    Item {
        parent: root.front
        width: 720; height: 960
        Item {
            id: contactSlot
            objectName: "slot_contact"
            width: 720; height: 960
            Layer { id: contactShadowArt; file: "contact_shadow"; opacity: 1 }
        }
        Item {
            id: propSlot
            objectName: "slot_prop"
            width: 720; height: 960
            Layer { id: propClipboardArt; file: "prop_clipboard" }
        }
        Item {
            id: armRightSlot
            objectName: "slot_armRight"
            width: 720; height: 960
            Layer { id: armRightRestArt; file: "arm_right_rest"; opacity: 1 }
            Layer { id: armRightChinArt; file: "arm_right_chin" }
            Layer { id: armRightPenArt; file: "arm_right_pen" }
            Layer { id: armRightStretchArt; file: "arm_right_stretch" }
            Layer { id: armRightMouthArt; file: "arm_right_mouth" }
            Layer { id: armRightWaveArt; file: "arm_right_wave" }
        }
        Item {
            id: armLeftSlot
            objectName: "slot_armLeft"
            width: 720; height: 960
            Layer { id: armLeftRestArt; file: "arm_left_rest"; opacity: 1 }
            Layer { id: armLeftGestureArt; file: "arm_left_gesture" }
            Layer { id: armLeftClipboardArt; file: "arm_left_clipboard" }
            Layer { id: armLeftStretchArt; file: "arm_left_stretch" }
            Layer { id: armLeftWaveArt; file: "arm_left_wave" }
        }
        Item {
            id: fxSlot
            objectName: "slot_fx"
            width: 720; height: 960
            FloatJitter { amplitudeX: 3; amplitudeY: 4; speed: 0.8 }
            Layer { id: fxSparkleArt; file: "fx_sparkle" }
            Layer { id: fxHeartsArt; file: "fx_hearts" }
            Layer { id: fxThoughtArt; file: "fx_thought" }
            Layer { id: fxStretchArt; file: "fx_stretch" }
            Layer { id: fxTearArt; file: "fx_tear" }
            Layer { id: fxDentArt; file: "fx_dent" }
            Layer { id: fxSurpriseArt; file: "fx_surprise" }
            Layer { id: fxWaveArt; file: "fx_wave" }
        }
    }
}
