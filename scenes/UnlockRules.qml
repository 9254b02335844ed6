import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Wardrobe
import Velmora.Unlocks

// The unlock rules of the main scene, one object each, and the developer's reset tool.
// Every rule shows its unlocks in the scene's one unlock tooltip, and every line is the
// item's own line from the wardrobe's table. Rows keyed by their index are only appended.
SceneObject {
    id: root
    objectName: "unlockRules"
    required property WardrobePages wardrobe
    required property SceneObject tooltip
    required property Label tooltipLabel
    required property Button headButton
    required property Button chestButton
    required property Button handButton
    required property Button sealTail
    required property Animator animator
    required property Button cleanupButton
    required property QtObject focusTimer
    required property SceneObject focusPanel
    required property Button focusOpenButton
    required property QtObject musicPlayer
    required property QtObject memoList
    property QtObject chatWindow: null
    readonly property LinkageUnlockManager linkage: linkageRule

    // Keyword lists of the answer book's rows: worry, joy, surprise, anger; slacking; tea;
    // snow; new year.
    readonly property var moodWords: ["担心", "害怕", "恐惧", "伤心", "担忧", "焦虑", "不安", "紧张",
        "开心", "高兴", "激动", "兴奋", "愉快", "爽", "嗨", "快乐", "棒", "太好了",
        "惊讶", "震惊", "没想到", "哇", "哇塞", "啥", "什么", "不会吧", "真假",
        "不高兴", "生气", "愤怒", "恼火", "烦躁", "郁闷", "烦", "气死了"]
    readonly property var slackWords: ["摸鱼", "休息", "老板不在", "偷偷懒", "划水", "摸鱼中"]
    readonly property var teaWords: ["下午茶", "蛋糕", "甜点", "奶茶", "点心"]
    readonly property var snowWords: ["雪", "下雪", "雪花", "雪景", "积雪", "堆雪人", "打雪仗"]
    readonly property var newYearWords: ["拜年", "新年好", "新春", "初一", "除夕", "马年", "龙年", "蛇年", "过年", "春节", "年快乐"]

    SceneObject {
        objectName: "keywordUnlocks"
        KeywordUnlockManager {
            tooltipConfig.unlockTooltip: root.tooltip
            tooltipConfig.tooltipText: root.tooltipLabel
            unlockConditions: [
                KeywordUnlockCondition {
                    keywords: root.moodWords; requireCountEnabled: true; requiredCount: 3
                    targetButton: root.wardrobe.kaomoji.button; lockButton: root.wardrobe.kaomoji.lock
                    unlockItemName: "颜表情头"; unlockBubbleText: WardrobeCatalog.Line("颜表情头")
                },
                KeywordUnlockCondition {
                    keywords: ["可爱"]
                    targetButton: root.wardrobe.bow.button; lockButton: root.wardrobe.bow.lock
                    unlockItemName: "蝴蝶结"; unlockBubbleText: WardrobeCatalog.Line("蝴蝶结")
                },
                KeywordUnlockCondition {
                    keywords: root.slackWords
                    targetButton: root.wardrobe.fishTie.button; lockButton: root.wardrobe.fishTie.lock
                    unlockItemName: "鱼领带"; unlockBubbleText: WardrobeCatalog.Line("鱼领带")
                },
                KeywordUnlockCondition {
                    requiredCount: 50
                    targetButton: root.wardrobe.picture.button; lockButton: root.wardrobe.picture.lock
                    unlockItemName: "挂画"; unlockBubbleText: WardrobeCatalog.Line("挂画")
                },
                KeywordUnlockCondition {
                    keywords: root.teaWords
                    targetButton: root.wardrobe.cake.button; lockButton: root.wardrobe.cake.lock
                    unlockItemName: "桌面配饰"; unlockBubbleText: WardrobeCatalog.Line("桌面配饰")
                },
                KeywordUnlockCondition {
                    keywords: root.snowWords
                    targetButton: root.wardrobe.aiCard.button; lockButton: root.wardrobe.aiCard.lock
                    unlockItemName: "对话框"
                },
                KeywordUnlockCondition {
                    keywords: root.newYearWords; chineseNewYearEnabled: true
                    targetButton: root.wardrobe.aiSpring.button; lockButton: root.wardrobe.aiSpring.lock
                    unlockItemName: "新春"
                }
            ]
            accessoryPrerequisiteConditions: [
                AccessoryPrerequisiteUnlockCondition {
                    targetButton: root.wardrobe.bell.button; lockButton: root.wardrobe.bell.lock
                    unlockItemName: "铃铛"; unlockBubbleText: WardrobeCatalog.Line("铃铛")
                    prerequisiteButton: root.wardrobe.bow.button; prerequisiteItemName: "蝴蝶结"
                    requiredDialogCount: 10
                }
            ]
        }
    }
    SceneObject {
        objectName: "clickUnlocks"
        ClickUnlockManager {
            id: clickRule
            headClickButton: root.headButton
            chestClickButton: root.chestButton
            handClickButton: root.handButton
            brimmoAnimator: root.animator
            tooltipConfig.unlockTooltip: root.tooltip
            tooltipConfig.tooltipText: root.tooltipLabel
            unlockConditions: [
                ClickUnlockCondition {
                    unlockMode: ClickUnlock.NormalOnly; bodyPartType: ClickUnlock.Head; requiredClickCount: 20
                    targetButton: root.wardrobe.sleepMask.button; lockButton: root.wardrobe.sleepMask.lock
                    unlockItemName: "眼罩"; firstEquipBubbleText: WardrobeCatalog.Line("眼罩")
                },
                ClickUnlockCondition {
                    unlockMode: ClickUnlock.NormalOnly; bodyPartType: ClickUnlock.Hand; requiredClickCount: 50
                    targetButton: root.wardrobe.snowman.button; lockButton: root.wardrobe.snowman.lock
                    unlockItemName: "雪人"; firstEquipBubbleText: WardrobeCatalog.Line("雪人")
                },
                ClickUnlockCondition {
                    unlockMode: ClickUnlock.TotalOfThreeParts; requiredTotalCountOfThreeParts: 100
                    targetButton: root.wardrobe.brooch.button; lockButton: root.wardrobe.brooch.lock
                    unlockItemName: "胸针"; firstEquipBubbleText: WardrobeCatalog.Line("胸针")
                },
                ClickUnlockCondition {
                    unlockMode: ClickUnlock.PomodoroOnly; requiredClickCount: 10
                    targetButton: root.wardrobe.sleepySeal.button; lockButton: root.wardrobe.sleepySeal.lock
                    unlockItemName: "瞌睡海豹"; firstEquipBubbleText: WardrobeCatalog.Line("瞌睡海豹")
                },
                ClickUnlockCondition {
                    unlockMode: ClickUnlock.PomodoroTotal; requiredPomodoroTotalCount: 30
                    targetButton: root.wardrobe.sealCushion.button; lockButton: root.wardrobe.sealCushion.lock
                    unlockItemName: "海豹抱枕"; firstEquipBubbleText: WardrobeCatalog.Line("海豹抱枕")
                }
            ]
        }
    }
    SceneObject {
        objectName: "triggerUnlocks"
        ClickAccessoryUnlockManager {
            tooltipConfig.unlockTooltip: root.tooltip
            tooltipConfig.tooltipText: root.tooltipLabel
            accessoryUnlockConfigs: [
                AccessoryUnlockConfig {
                    accessoryName: "小海豹"; unlockTriggerButton: root.sealTail
                    targetButton: root.wardrobe.seal.button; lockButton: root.wardrobe.seal.lock
                    firstEquipBubbleText: WardrobeCatalog.Line("小海豹")
                }
            ]
        }
    }
    SceneObject {
        objectName: "loginRewards"
        LimitedLoginRewardManager {
            unlockTooltip: root.tooltip
            tooltipText: root.tooltipLabel
            rewardConfigs: [
                LimitedRewardConfig {
                    rewardId: "鞭炮"; unlockItemName: "鞭炮"; chineseNewYearEnabled: true
                    targetButton: root.wardrobe.firecrackers.button; lockButton: root.wardrobe.firecrackers.lock
                },
                LimitedRewardConfig {
                    rewardId: "巧克力"; unlockItemName: "巧克力"; valentineEnabled: true
                    targetButton: root.wardrobe.chocolate.button; lockButton: root.wardrobe.chocolate.lock
                }
            ]
        }
    }
    SceneObject {
        objectName: "linkageUnlocks"
        LinkageUnlockManager {
            id: linkageRule
            unlockTooltip: root.tooltip
            tooltipText: root.tooltipLabel
            unlockConditions: [
                LinkageUnlockCondition {
                    unlockItemName: "星星领带"
                    targetButton: root.wardrobe.starTie.button; lockButton: root.wardrobe.starTie.lock
                    prerequisiteButtons: [root.wardrobe.bow.button, root.wardrobe.sleepMask.button,
                        root.wardrobe.headphones.button, root.wardrobe.clockHead.button]
                    prerequisiteNames: ["蝴蝶结", "眼罩", "耳机", "闹钟头"]
                    unlockBubbleText: WardrobeCatalog.Line("星星领带")
                }
            ]
        }
    }
    SceneObject {
        objectName: "whiteNoiseUnlocks"
        MusicUnlockManager {
            musicPlayer: root.musicPlayer
            tooltipConfig.unlockTooltip: root.tooltip
            tooltipConfig.tooltipText: root.tooltipLabel
            unlockConditions: [
                // 海浪 on the first channel with 时钟 on the second.
                MusicUnlockCondition {
                    whiteNoise1Index: 1; whiteNoise2Index: 2
                    unlockItemSeriesName: "耳机"
                    targetButtons: [root.wardrobe.headphones.button]
                    lockButtons: [root.wardrobe.headphones.lock]
                    firstEquipBubbleText: WardrobeCatalog.Line("耳机")
                }
            ]
        }
    }
    SceneObject {
        objectName: "focusTimeUnlocks"
        PomodoroUnlockManager {
            pomodoroTimer: root.focusTimer
            tooltipConfig.unlockTooltip: root.tooltip
            tooltipConfig.tooltipText: root.tooltipLabel
            unlockConditions: [
                PomodoroUnlockCondition {
                    requiredHours: 1
                    targetButton: root.wardrobe.clockHead.button; lockButton: root.wardrobe.clockHead.lock
                    unlockItemName: "闹钟头"; firstEquipBubbleText: WardrobeCatalog.Line("闹钟头")
                },
                PomodoroUnlockCondition {
                    requiredHours: 3; requireSpecificTimeWindow: true; timeWindowStartHour: 18; timeWindowEndHour: 23
                    targetButton: root.wardrobe.moonHead.button; lockButton: root.wardrobe.moonHead.lock
                    unlockItemName: "月亮灯头"; firstEquipBubbleText: WardrobeCatalog.Line("月亮灯头")
                }
            ]
            taskUnlockConditions: [
                PomodoroTaskUnlockCondition {
                    taskKeyword: "工作"; requiredHours: 1
                    targetButton: root.wardrobe.fileRack.button; lockButton: root.wardrobe.fileRack.lock
                    unlockItemName: "文件架"
                }
            ]
        }
    }
    SceneObject {
        objectName: "memoUnlocks"
        MemoUnlockManager {
            memoManager: root.memoList
            tooltipConfig.unlockTooltip: root.tooltip
            tooltipConfig.tooltipText: root.tooltipLabel
            // Keyed by row index: the memo board is row 0, the string lights row 1.
            unlockConditions: [
                MemoUnlockCondition {
                    unlockItemName: "便签板"; requiredCompletedCount: 3
                    targetButton: root.wardrobe.memoBoard.button; lockButton: root.wardrobe.memoBoard.lock
                },
                MemoUnlockCondition {
                    unlockItemName: "灯串"; requiredCompletedCount: 10
                    targetButton: root.wardrobe.stringLights.button; lockButton: root.wardrobe.stringLights.lock
                }
            ]
        }
    }
    SceneObject {
        objectName: "firstOpenUnlocks"
        PomodoroFirstOpenUnlockManager {
            chatWindow: root.chatWindow
            pomodoroPanel: root.focusPanel
            pomodoroOpenButton: root.focusOpenButton
            tooltipConfig.unlockTooltip: root.tooltip
            tooltipConfig.tooltipText: root.tooltipLabel
            unlockConditions: [
                PomodoroFirstOpenUnlockCondition {
                    unlockItemName: "工牌"; unlockTooltipText: "已解锁【工牌】"
                    targetButton: root.wardrobe.badge.button; lockButton: root.wardrobe.badge.lock
                    firstEquipBubbleText: WardrobeCatalog.Line("工牌")
                }
            ]
        }
    }
    SceneObject {
        objectName: "unlockCleanup"
        UnlockStateCleanupTool {
            cleanupAllButton: root.cleanupButton
            targetButtons: [root.wardrobe.sleepMask.button, root.wardrobe.snowman.button, root.wardrobe.brooch.button,
                root.wardrobe.sleepySeal.button, root.wardrobe.sealCushion.button, root.wardrobe.clockHead.button,
                root.wardrobe.moonHead.button, root.wardrobe.fileRack.button, root.wardrobe.headphones.button,
                root.wardrobe.stripedTie.button, root.wardrobe.knitScarf.button]
        }
    }
}
