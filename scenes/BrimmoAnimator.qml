import QtQuick
import Velmora.Host

// Brimmo's state machine, made from the poses of poses.json. The Base Layer holds the body
// poses (idle, thinking while "idleSpeed" is above 1, supervising and its two random
// motions, the stretch out of supervision and the three click reactions); the Face layer
// holds the blink, the touch reactions and speaking, and wins over the base in the slots it
// sets. Short cross-fades keep each change soft.
Animator {
    id: root
    required property BrimmoLayers b

    parameters: [
        AnimatorParameter { name: "idleSpeed"; kind: AnimatorParameter.Float; value: 1 },
        AnimatorParameter { name: "blink" },
        AnimatorParameter { name: "smile" },
        AnimatorParameter { name: "betouched" },
        AnimatorParameter { name: "touchdone" },
        AnimatorParameter { name: "openmouth" },
        AnimatorParameter { name: "speak" },
        AnimatorParameter { name: "closemouth" },
        AnimatorParameter { name: "HeadClick" },
        AnimatorParameter { name: "ChestClick" },
        AnimatorParameter { name: "HandClick" },
        AnimatorParameter { name: "Supervision"; kind: AnimatorParameter.Bool },
        AnimatorParameter { name: "RandomAnim1"; kind: AnimatorParameter.Bool },
        AnimatorParameter { name: "RandomAnim2"; kind: AnimatorParameter.Bool }
    ]
    AnimatorLayer {
        name: "Base Layer"
        entry: "idle"
        states: [
                    AnimatorState { name: "idle"; duration: 4; loop: true; speedParameter: "idleSpeed" },
                    AnimatorState { name: "Idle"; duration: 0.1 },
                    AnimatorState { name: "thinking"; duration: 2; loop: true; speedParameter: "idleSpeed"
                        AnimatorTrack { target: root.b.mouthSmile; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthFlat; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.armRightRest; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.armRightChin; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.fxThought; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.headRotation; property: "angle"; times: [0]; values: [4] }
                        AnimatorTrack { target: root.b.eyesMove; property: "x"; times: [0]; values: [6] }
                        AnimatorTrack { target: root.b.eyesMove; property: "y"; times: [0]; values: [-9] }
                    },
                    AnimatorState { name: "supervising"; duration: 2; loop: true
                        AnimatorTrack { target: root.b.browsSerious; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.mouthSmile; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthFlat; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.propClipboard; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.armRightRest; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.armRightPen; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.armLeftRest; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.armLeftClipboard; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.headRotation; property: "angle"; times: [0]; values: [3] }
                        AnimatorTrack { target: root.b.headMove; property: "y"; times: [0]; values: [4] }
                        AnimatorTrack { target: root.b.eyesMove; property: "y"; times: [0]; values: [8] }
                    },
                    AnimatorState { name: "ExitSupervision"; duration: 1
                        AnimatorTrack { target: root.b.eyesOpen; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesClosed; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.mouthSmile; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthSmall; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.armRightRest; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.armRightStretch; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.armLeftRest; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.armLeftStretch; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.fxStretch; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.headMove; property: "y"; times: [0]; values: [-10] }
                        AnimatorTrack { target: root.b.headScale; property: "yScale"; times: [0]; values: [1.03] }
                    },
                    AnimatorState { name: "random_yawn"; duration: 2; loop: true
                        AnimatorTrack { target: root.b.eyesOpen; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesSqueeze; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.mouthSmile; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthYawn; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.armRightRest; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.armRightMouth; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.fxTear; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.headRotation; property: "angle"; times: [0]; values: [6] }
                    },
                    AnimatorState { name: "random_window"; duration: 2; loop: true
                        AnimatorTrack { target: root.b.headRotation; property: "angle"; times: [0]; values: [-9] }
                        AnimatorTrack { target: root.b.headMove; property: "x"; times: [0]; values: [-6] }
                        AnimatorTrack { target: root.b.eyesMove; property: "x"; times: [0]; values: [-11] }
                        AnimatorTrack { target: root.b.eyesMove; property: "y"; times: [0]; values: [-3] }
                    },
                    AnimatorState { name: "Head_Clicked"; duration: 1
                        AnimatorTrack { target: root.b.head; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.headDented; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.scarf; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.scarfDented; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.eyesOpen; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesSqueeze; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.browsWorried; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.mouthSmile; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthWavy; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.fxDent; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.headScale; property: "xScale"; times: [0]; values: [1.03] }
                        AnimatorTrack { target: root.b.headScale; property: "yScale"; times: [0]; values: [0.95] }
                    },
                    AnimatorState { name: "Chest_Clicked"; duration: 1
                        AnimatorTrack { target: root.b.eyesOpen; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesSurprised; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.browsWorried; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.mouthSmile; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthSmall; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.armRightRest; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.armRightWave; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.armLeftRest; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.armLeftWave; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.fxSurprise; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.headMove; property: "y"; times: [0]; values: [-6] }
                    },
                    AnimatorState { name: "Hand_Clicked"; duration: 1
                        AnimatorTrack { target: root.b.blush; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.blushStrong; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.eyesOpen; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesSmile; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.mouthSmile; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthOpen; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.armRightRest; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.armRightWave; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.fxWave; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.headRotation; property: "angle"; times: [0]; values: [-3] }
                    }
        ]
        transitions: [
            AnimatorTransition { from: "Idle"; to: "idle"; hasExitTime: true; exitTime: 1; fade: 0.2 },
            AnimatorTransition { from: "idle"; to: "thinking"; when: ["idleSpeed > 1"]; fade: 0.35 },
            AnimatorTransition { from: "thinking"; to: "idle"; when: ["idleSpeed < 1.001"]; fade: 0.35 },
            AnimatorTransition { from: "idle"; to: "supervising"; when: ["Supervision"]; fade: 0.4 },
            AnimatorTransition { from: "thinking"; to: "supervising"; when: ["Supervision"]; fade: 0.4 },
            AnimatorTransition { from: "supervising"; to: "ExitSupervision"; when: ["!Supervision"]; fade: 0.3 },
            AnimatorTransition { from: "supervising"; to: "random_yawn"; when: ["RandomAnim1"]; fade: 0.4 },
            AnimatorTransition { from: "random_yawn"; to: "supervising"; when: ["!RandomAnim1"]; fade: 0.4 },
            AnimatorTransition { from: "supervising"; to: "random_window"; when: ["RandomAnim2"]; fade: 0.5 },
            AnimatorTransition { from: "random_window"; to: "supervising"; when: ["!RandomAnim2"]; fade: 0.5 },
            AnimatorTransition { from: "ExitSupervision"; to: "idle"; hasExitTime: true; exitTime: 1; fade: 0.4 },
            AnimatorTransition { to: "Head_Clicked"; when: ["HeadClick"]; fade: 0.08 },
            AnimatorTransition { to: "Chest_Clicked"; when: ["ChestClick"]; fade: 0.08 },
            AnimatorTransition { to: "Hand_Clicked"; when: ["HandClick"]; fade: 0.08 },
            AnimatorTransition { from: "Head_Clicked"; to: "idle"; hasExitTime: true; exitTime: 1; fade: 0.25 },
            AnimatorTransition { from: "Chest_Clicked"; to: "idle"; hasExitTime: true; exitTime: 1; fade: 0.25 },
            AnimatorTransition { from: "Hand_Clicked"; to: "idle"; hasExitTime: true; exitTime: 1; fade: 0.25 }
        ]
    }
    AnimatorLayer {
        name: "Face"
        entry: "face_idle"
        states: [
                    AnimatorState { name: "face_idle"; duration: 1; loop: true },
                    AnimatorState { name: "blink"; duration: 0.12
                        AnimatorTrack { target: root.b.eyesOpen; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesClosed; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.eyesSleepy; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesSmile; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesSqueeze; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesSurprised; property: "opacity"; times: [0]; values: [0] }
                    },
                    AnimatorState { name: "smile"; duration: 0.5; loop: true
                        AnimatorTrack { target: root.b.blush; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.blushStrong; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.eyesOpen; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesClosed; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesSleepy; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesSmile; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.eyesSqueeze; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesSurprised; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthSmile; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthOpen; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.mouthFlat; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthSmall; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthYawn; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthWavy; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.fxSparkle; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.fxHearts; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.fxThought; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.fxStretch; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.fxTear; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.fxDent; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.fxSurprise; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.fxWave; property: "opacity"; times: [0]; values: [0] }
                    },
                    AnimatorState { name: "touched"; duration: 0.5; loop: true
                        AnimatorTrack { target: root.b.blush; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.blushStrong; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.eyesOpen; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesClosed; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.eyesSleepy; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesSmile; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesSqueeze; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.eyesSurprised; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthSmile; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthOpen; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.mouthFlat; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthSmall; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthYawn; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.mouthWavy; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.fxSparkle; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.fxHearts; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.fxThought; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.fxStretch; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.fxTear; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.fxDent; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.fxSurprise; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.fxWave; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.headRotation; property: "angle"; times: [0]; values: [-7] }
                        AnimatorTrack { target: root.b.headScale; property: "xScale"; times: [0]; values: [1.05] }
                        AnimatorTrack { target: root.b.headScale; property: "yScale"; times: [0]; values: [0.93] }
                        AnimatorTrack { target: root.b.headMove; property: "y"; times: [0]; values: [6] }
                    },
                    AnimatorState { name: "talk"; duration: 0.5
                        AnimatorTrack { target: root.b.mouthSmile; property: "opacity"; times: [0, 0.2, 0.3]; values: [0, 0, 0]; ease: AnimatorTrack.InOut }
                        AnimatorTrack { target: root.b.mouthOpen; property: "opacity"; times: [0, 0.2, 0.3]; values: [1, 1, 0]; ease: AnimatorTrack.InOut }
                        AnimatorTrack { target: root.b.mouthFlat; property: "opacity"; times: [0, 0.2, 0.3]; values: [0, 0, 0]; ease: AnimatorTrack.InOut }
                        AnimatorTrack { target: root.b.mouthSmall; property: "opacity"; times: [0, 0.2, 0.3]; values: [0, 0, 1]; ease: AnimatorTrack.InOut }
                        AnimatorTrack { target: root.b.mouthYawn; property: "opacity"; times: [0, 0.2, 0.3]; values: [0, 0, 0]; ease: AnimatorTrack.InOut }
                        AnimatorTrack { target: root.b.mouthWavy; property: "opacity"; times: [0, 0.2, 0.3]; values: [0, 0, 0]; ease: AnimatorTrack.InOut }
                        AnimatorTrack { target: root.b.armLeftRest; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.armLeftGesture; property: "opacity"; times: [0]; values: [1] }
                        AnimatorTrack { target: root.b.armLeftClipboard; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.armLeftStretch; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.armLeftWave; property: "opacity"; times: [0]; values: [0] }
                        AnimatorTrack { target: root.b.headRotation; property: "angle"; times: [0]; values: [-2] }
                    }
        ]
        transitions: [
            AnimatorTransition { from: "face_idle"; to: "blink"; when: ["blink"]; fade: 0.04 },
            AnimatorTransition { from: "blink"; to: "face_idle"; hasExitTime: true; exitTime: 1; fade: 0.06 },
            AnimatorTransition { to: "smile"; when: ["smile"]; fade: 0.12 },
            AnimatorTransition { to: "touched"; when: ["betouched"]; fade: 0.15 },
            AnimatorTransition { to: "face_idle"; when: ["touchdone"]; fade: 0.25 },
            AnimatorTransition { to: "talk"; when: ["openmouth"]; fade: 0.08 },
            AnimatorTransition { to: "talk"; when: ["speak"]; canTransitionToSelf: true; fade: 0.06 },
            AnimatorTransition { to: "face_idle"; when: ["closemouth"]; fade: 0.15 }
        ]
    }
}
