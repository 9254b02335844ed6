/*
 * Counts clicks on three body parts, answers them with a line or an animation, and opens wardrobe
 * items once a row's counter reaches its threshold. Awake loads flags and counters and wires the
 * buttons; Start subscribes to the focus timer and tests every row once. After that each click
 * raises the part's counter, walks the rows, where the row's mode picks the counter and whether
 * focus time matters, and saves. Every unlock goes through one check that writes the flags,
 * switches the buttons and shows the tooltip the first time.
 */
#include "unlocks/ClickUnlockManager.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "unlocks/UnlockKeys.h"
#include "unlocks/UnlockRules.h"
#include "unlocks/UnlockSources.h"
#include "wardrobe/InventoryRecords.h"

namespace Backpack {

namespace {

using Types = ClickUnlockTypes;
namespace Keys = UnlockKeys;

// Indexed by body part, so the order of the three lists must follow the BodyPart values.
const QStringList DEFAULT_LINES[3] = {
    {QStringLiteral("有什么事情吗？"), QStringLiteral("请把你的手从我的头上拿开"), QStringLiteral("......."),
     QStringLiteral("嗯？怎么了？"),
     QStringLiteral("类人确实要比普通人类高很多，体型也更庞大，不过这也没什么稀奇的......"),
     QStringLiteral("身高吗.....大概192cm左右....我已经很久没量过了......"), QStringLiteral("奇怪......"),
     QStringLiteral("......zZZ嗯?啊")},
    {QStringLiteral("......喂"), QStringLiteral("这个行为有点失礼"), QStringLiteral("希望你可以停下来"),
     QStringLiteral("这算职场性骚扰吗？"), QStringLiteral("哈......住手吧，好吗"),
     QStringLiteral("类人和人类不同，没有明显的性别特征，所以你不用反复的试探"),
     QStringLiteral("有事只要叫我一声就可以了"), QStringLiteral("必须有肉体接触吗"),
     QStringLiteral("这里还是办公区域，请注意")},
    {QStringLiteral("嗯？有什么事吗？"), QStringLiteral("我怕手套摘下来会吓到你......"),
     QStringLiteral("这些伤口没什么，不用在意"), QStringLiteral("戴着手套让我感到安心"),
     QStringLiteral("我喜欢敲键盘的声音，像雨滴落在地上，很奇妙"), QStringLiteral("........"),
     QStringLiteral("嗯.....没什么....")},
};

// Indexed by unlock mode, so the order must follow the mode values; a mode outside 0 to 4 gives an
// empty prefix.
const char* UnlockLog(int mode) {
    static const char* logs[] = {
        "✨ 点击次数达成，解锁: ", "✨ 番茄钟模式达成，解锁: ", "✨ 三部位总和达成，解锁: ",
        "✨ 全程累计模式达成，解锁: ", "✨ 番茄钟总次数模式达成，解锁: "};
    return mode >= 0 && mode < 5 ? logs[mode] : "";
}

} // namespace

ClickUnlockManager::ClickUnlockManager(QObject* parent)
    : UnlockManagerBase("ClickUnlockManager", parent)
    , pomodoroClickDialogs{
          QStringLiteral("我开始盯着你工作了，但你自己也要主动一点！"), QStringLiteral("不要再玩了，快去吧"),
          QStringLiteral("只需要这样看着你就可以了吗....."), QStringLiteral("感觉要睡着了.....好困....."),
          QStringLiteral("下次要多请我喝几杯咖啡才可以.....")} {
    // One default table per part, each a child of this manager and so destroyed with it.
    for (int part = 0; part < 3; ++part)
        bodyPartClickBubbles << DefaultBubbles(part, this);
}

ClickUnlockManager::~ClickUnlockManager() = default;

// The table belongs to `parent`; with a null parent the caller has to delete it.
BodyPartClickBubbleConfig* ClickUnlockManager::DefaultBubbles(int part, QObject* parent) {
    auto* t = new BodyPartClickBubbleConfig(parent);
    t->bodyPartType = BodyPart(part);
    t->clickBubbles = DEFAULT_LINES[part];
    return t;
}

QString ClickUnlockManager::PartName(int part) {
    switch (part) {
    case Types::Head:
        return QStringLiteral("头部");
    case Types::Chest:
        return QStringLiteral("胸口");
    case Types::Hand:
        return QStringLiteral("手部");
    }
    return QStringLiteral("未知");
}

FocusTimerView* ClickUnlockManager::Timer() const {
    return FocusTimerOf(pomodoroTimer, timerView);
}

// Asks the timer itself at each call, so the answer doesn't depend on a state event having
// arrived. Without the linkage or a timer it is false, and the clicks count as made outside focus
// time.
bool ClickUnlockManager::InFocus() const {
    const FocusTimerView* timer = Timer();
    return enablePomodoroLinkage && timer && timer->IsTimerRunning();
}

void ClickUnlockManager::Awake() {
    Chat();
    if (enablePomodoroLinkage) {
        // The scene is searched only when no timer has been set by hand.
        if (!Timer())
            pomodoroTimer = FindFocusTimer(Host());
        if (Timer())
            qCInfo(lcApp).noquote() << Tag() + "✓ 已找到 PomodoroTimer 组件";
        else
            qCInfo(lcApp).noquote() << Tag() + "未找到 PomodoroTimer 组件，番茄钟联动将不可用";
    }
    RepairBubbleTables();
    // The states are keyed by the row's index in the list, the same index CheckCounter looks up
    // later, so the order of the rows has to stay fixed while running. The rows are read without a
    // null check and must all be set.
    for (int i = 0; i < unlockConditions.size(); ++i) {
        const ClickUnlockCondition* c = unlockConditions[i];
        const bool unlocked = StoredState(c);
        lastUnlockStates.insert(i, unlocked);
        ShowRow(c, unlocked);
        qCInfo(lcApp).noquote()
            << Tag() + QStringLiteral("加载解锁状态: %1 = %2").arg(c->unlockItemName).arg(unlocked);
    }
    // Stored values pass through ValidCount before use, since they come from outside this run.
    for (int part = 0; part < 3; ++part)
        currentClickCounts.insert(part, UnlockRules::ValidCount(Store().GetInt(Keys::ClickCount(part))));
    qCInfo(lcApp).noquote() << Tag() + "解锁状态初始化完成";
    totalThreePartsClickCount = UnlockRules::ValidCount(Store().GetInt(Keys::TOTAL_THREE_PARTS_COUNT));
    pomodoroTotalClickCount = UnlockRules::ValidCount(Store().GetInt(Keys::POMODORO_TOTAL_COUNT));
    qCInfo(lcApp).noquote()
        << Tag() + QStringLiteral("加载历史三部位总和点击次数: %1").arg(totalThreePartsClickCount);
    qCInfo(lcApp).noquote() << Tag() +
                                   QStringLiteral("加载历史番茄钟总次数: %1").arg(pomodoroTotalClickCount);
    const std::pair<Ui::Button*, BodyPart> parts[] = {
        {headClickButton, Types::Head}, {chestClickButton, Types::Chest}, {handClickButton, Types::Hand}};
    for (auto [button, part] : parts)
        if (button)
            button->AddListener(this, [this, part = part] { OnBodyPartClicked(part); });
    // Rows without a target can't be unlocked, so they get no listener.
    for (const ClickUnlockCondition* c : std::as_const(unlockConditions))
        if (c->targetButton) {
            AddPreClickListener(c->targetButton);
            qCInfo(lcApp).noquote() << Tag() + "✓ 已为 " + c->unlockItemName + " 设置状态记录";
        }
}

void ClickUnlockManager::Start() {
    SubscribeEquipped();
    if (enablePomodoroLinkage)
        if (FocusTimerView* timer = Timer()) {
            // The token is kept so that OnDestroy can end the subscription.
            timerToken = timer->StateChanged().Subscribe(
                this, [this](const QString& message, bool done) { OnPomodoroStateChanged(message, done); });
            qCInfo(lcApp).noquote() << Tag() + "✓ 已订阅番茄钟状态变化事件";
        }
    qCInfo(lcApp).noquote() << Tag() + "系统初始化完成";
    LogConfiguration();
    // Saved counts may already meet a threshold: with 30 stored head clicks and a row that asks
    // for 25, the row opens here without a new click.
    CheckAllUnlockConditions();
    if (progressDisplayConfig.showProgressUI)
        for (const ClickUnlockCondition* c : std::as_const(unlockConditions))
            RefreshProgress(c->unlockMode, c->bodyPartType);
}

// Saved on pausing, as a paused app may be ended without coming back.
void ClickUnlockManager::OnApplicationPause(bool paused) {
    if (paused)
        SaveCounters();
}

void ClickUnlockManager::OnDestroy() {
    // The timer is looked up again because it may have gone before this component.
    if (FocusTimerView* timer = Timer(); timer && timerToken)
        timer->StateChanged().Unsubscribe(timerToken);
    timerToken = 0;
    // Runs before the base class is torn down, while the store can still be reached.
    SaveCounters();
    UnlockManagerBase::OnDestroy();
}

void ClickUnlockManager::SaveCounters() {
    // Without a host there is no store to write to.
    if (!Host())
        return;
    auto& s = Store();
    for (int part = 0; part < 3; ++part)
        s.SetInt(Keys::ClickCount(part), currentClickCounts.value(part, 0));
    s.SetInt(Keys::TOTAL_THREE_PARTS_COUNT, totalThreePartsClickCount);
    s.SetInt(Keys::POMODORO_TOTAL_COUNT, pomodoroTotalClickCount);
    s.SetInt(Keys::POMODORO_CLICK_COUNT, pomodoroClickCount);
    s.Save();
}

// A row with two targets counts as unlocked only when both flags are set; a row without a first
// target is locked.
bool ClickUnlockManager::StoredState(const ClickUnlockCondition* c) const {
    if (!c || !c->targetButton)
        return false;
    return IsFlagSet(Keys::ClickUnlock(c->targetButton->buttonId)) &&
           (!c->targetButton2 || IsFlagSet(Keys::ClickUnlock(c->targetButton2->buttonId)));
}

void ClickUnlockManager::ShowRow(const ClickUnlockCondition* c, bool unlocked) const {
    SwitchButtons({c->lockButton, c->lockButton2}, {c->targetButton, c->targetButton2}, unlocked);
}

// Handles one click for all rows. Say the head count is 9 and a NormalOnly head row asks for 10:
// outside focus time the click makes it 10, a line is said, and the row opens. If no row applies,
// as when all of them need focus time and none is running, the part's count still grows but
// nothing is said or played.
void ClickUnlockManager::OnBodyPartClicked(BodyPart part) {
    // A click during the lock is dropped whole: it neither counts nor gets an answer.
    if (lockClickDuringAnimation && isAnimationLocked) {
        qCInfo(lcApp).noquote() << Tag() + "动画正在播放中，忽略 " + PartName(part) + " 的点击";
        return;
    }
    // Raised before the rows are walked, so that their checks include this click.
    currentClickCounts[part] = UnlockRules::Increment(currentClickCounts.value(part, 0));
    const bool inFocus = InFocus();
    bool reacted = false;
    // Gives at most one answer per click, however many rows apply; the first row that applies
    // decides between the animation with a focus line and the plain line. The animation lock this
    // may set holds from the next click on, so the remaining rows still handle this one.
    auto react = [&](bool focusReaction) {
        if (reacted)
            return;
        if (focusReaction) {
            PlayClickAnimation(part);
            SayFocusLine();
        } else {
            SayClickLine(part);
        }
        reacted = true;
    };
    for (ClickUnlockCondition* c : std::as_const(unlockConditions)) {
        switch (c->unlockMode) {
        case Types::NormalOnly:
            // During focus time the row is passed over, with neither an answer nor a check.
            if (inFocus)
                break;
            react(false);
            // Tests the row's own part whichever part was clicked, so a chest click tests a head
            // row against the head count.
            if (c->targetButton)
                CheckCounter(c, currentClickCounts.value(c->bodyPartType, 0), c->requiredClickCount);
            qCInfo(lcApp).noquote() << Tag() + QStringLiteral("普通模式 %1 点击: %2/%3")
                                                   .arg(PartName(part))
                                                   .arg(currentClickCounts.value(part))
                                                   .arg(c->requiredClickCount);
            break;
        case Types::PomodoroOnly:
            if (!inFocus) {
                qCInfo(lcApp).noquote() << Tag() + "番茄钟模式跳过：非番茄钟期间";
                break;
            }
            react(true);
            // This counter starts again from 0 with each focus session, so the threshold must be
            // reached within one.
            pomodoroClickCount = UnlockRules::Increment(pomodoroClickCount);
            qCInfo(lcApp).noquote() << Tag() +
                                           QStringLiteral("番茄钟模式累计点击: %1").arg(pomodoroClickCount);
            RefreshProgress(Types::PomodoroOnly);
            CheckCounter(c, pomodoroClickCount, c->requiredClickCount);
            break;
        case Types::TotalOfThreeParts:
            // Counts in and out of focus time; only the kind of answer differs.
            react(inFocus);
            totalThreePartsClickCount = UnlockRules::Increment(totalThreePartsClickCount);
            qCInfo(lcApp).noquote()
                << Tag() + QStringLiteral("三部位总和模式: %1").arg(totalThreePartsClickCount);
            RefreshProgress(Types::TotalOfThreeParts);
            CheckCounter(c, totalThreePartsClickCount, c->requiredTotalCountOfThreeParts);
            break;
        case Types::Always:
            react(inFocus);
            qCInfo(lcApp).noquote() << Tag() + QStringLiteral("全程累计模式 %1 点击: %2/%3")
                                                   .arg(PartName(part))
                                                   .arg(currentClickCounts.value(part))
                                                   .arg(c->requiredClickCount);
            CheckCounter(c, currentClickCounts.value(part), c->requiredClickCount);
            break;
        case Types::PomodoroTotal:
            if (!inFocus) {
                qCInfo(lcApp).noquote() << Tag() + "番茄钟总次数模式跳过：非番茄钟期间";
                break;
            }
            react(true);
            // Unlike the per-session counter, this one carries on across sessions and restarts.
            pomodoroTotalClickCount = UnlockRules::Increment(pomodoroTotalClickCount);
            qCInfo(lcApp).noquote()
                << Tag() + QStringLiteral("番茄钟总次数模式累计点击: %1").arg(pomodoroTotalClickCount);
            RefreshProgress(Types::PomodoroTotal);
            CheckCounter(c, pomodoroTotalClickCount, c->requiredPomodoroTotalCount);
            break;
        }
    }
    // Saved after every click, so an abrupt end of the app loses none that were handled.
    SaveCounters();
}

// Tests one row against a count and brings flags, cached state and buttons into line. An unlock is
// never taken back here: with the flag set, a count of 3 against a threshold of 10 still shows the
// row open, without a tooltip. A threshold of 0 is met at once.
void ClickUnlockManager::CheckCounter(ClickUnlockCondition* c, int count, int threshold) {
    if (!c || !c->targetButton)
        return;
    // Read before the flag is written below; otherwise a fresh unlock would look like an old one
    // and show no tooltip.
    const bool wasUnlocked = IsFlagSet(Keys::ClickUnlock(c->targetButton->buttonId));
    const bool met = count >= threshold;
    if (met) {
        Store().SetInt(Keys::ClickUnlock(c->targetButton->buttonId), 1);
        // Both flags are written together, because StoredState asks for both at the next load.
        if (c->targetButton2)
            Store().SetInt(Keys::ClickUnlock(c->targetButton2->buttonId), 1);
        Store().Save();
    }
    const int index = int(unlockConditions.indexOf(c));
    lastUnlockStates.insert(index, wasUnlocked || met);
    ShowRow(c, wasUnlocked || met);
    // True only for the check that crosses the threshold, so later clicks above it stay quiet.
    if (met && !wasUnlocked) {
        ShowUnlockTooltip(c->unlockItemName);
        qCInfo(lcApp).noquote() << Tag() + QLatin1String(UnlockLog(c->unlockMode)) + c->unlockItemName;
    }
}

// Gives the counter that belongs to the row's mode, for checks made without a click; an unknown
// mode counts as 0.
int ClickUnlockManager::CounterOf(const ClickUnlockCondition* c) const {
    switch (c->unlockMode) {
    case Types::NormalOnly:
    case Types::Always:
        return currentClickCounts.value(c->bodyPartType, 0);
    case Types::PomodoroOnly:
        return pomodoroClickCount;
    case Types::TotalOfThreeParts:
        return totalThreePartsClickCount;
    case Types::PomodoroTotal:
        return pomodoroTotalClickCount;
    }
    return 0;
}

int ClickUnlockManager::ThresholdOf(const ClickUnlockCondition* c) const {
    switch (c->unlockMode) {
    case Types::TotalOfThreeParts:
        return c->requiredTotalCountOfThreeParts;
    case Types::PomodoroTotal:
        return c->requiredPomodoroTotalCount;
    // NormalOnly, PomodoroOnly and Always share the plain click threshold.
    default:
        return c->requiredClickCount;
    }
}

void ClickUnlockManager::CheckAllUnlockConditions() {
    for (ClickUnlockCondition* c : std::as_const(unlockConditions))
        CheckCounter(c, CounterOf(c), ThresholdOf(c));
}

// Negative counts become 0. All three part counts are stored before the rows are tested, so
// raising a count can open rows at once, while lowering it locks none.
void ClickUnlockManager::SetClickCount(BodyPart part, int count) {
    currentClickCounts[part] = count < 0 ? 0 : count;
    for (int p = 0; p < 3; ++p)
        Store().SetInt(Keys::ClickCount(p), currentClickCounts.value(p, 0));
    Store().Save();
    CheckAllUnlockConditions();
}

// An event that isn't a completion is taken as the start of a session.
void ClickUnlockManager::OnPomodoroStateChanged(const QString&, bool isCompleted) {
    if (!enablePomodoroLinkage)
        return;
    if (!isCompleted) {
        qCInfo(lcApp).noquote() << Tag() + "番茄钟开始，番茄钟期间点击将触发动画";
        isPomodoroRunning = true;
        // Zeroed at the start rather than at the end, so the last session's count stays readable
        // until the next one begins.
        pomodoroClickCount = 0;
        RefreshProgress(Types::PomodoroOnly);
    } else {
        qCInfo(lcApp).noquote() << Tag() + "番茄钟结束，重置期间点击计数";
        isPomodoroRunning = false;
        StoreInt(Keys::POMODORO_CLICK_COUNT, pomodoroClickCount);
    }
}

// The first table for the part decides, even when it is empty, and later tables for the same part
// aren't looked at. An empty line picked from it is skipped without a warning.
void ClickUnlockManager::SayClickLine(BodyPart part) {
    for (const BodyPartClickBubbleConfig* t : std::as_const(bodyPartClickBubbles))
        if (t && t->bodyPartType == part) {
            if (!t->clickBubbles.isEmpty()) {
                const QString line = t->clickBubbles[Host()->Random().Range(0, int(t->clickBubbles.size()))];
                if (!line.isEmpty() && !Say(line))
                    qCWarning(lcApp).noquote() << Tag() + "未找到 DeepSeekChatWindow，无法显示点击气泡";
            }
            return;
        }
}

void ClickUnlockManager::SayFocusLine() {
    if (pomodoroClickDialogs.isEmpty()) {
        qCWarning(lcApp).noquote() << Tag() + "番茄钟期间对话列表为空";
        return;
    }
    const QString line = pomodoroClickDialogs[Host()->Random().Range(0, int(pomodoroClickDialogs.size()))];
    // The warning is for a line that couldn't be said; an empty entry in the list just stays
    // silent.
    if (!line.isEmpty() && !Say(line))
        qCWarning(lcApp).noquote() << Tag() + "未找到 DeepSeekChatWindow，无法显示点击气泡";
}

void ClickUnlockManager::PlayClickAnimation(BodyPart part) {
    if (!brimmoAnimator) {
        qCWarning(lcApp).noquote() << Tag() + "未配置Animator，无法播放动画";
        return;
    }
    // These arrays and the durations are indexed by part, so all must keep the order head, chest,
    // hand.
    static const char* states[] = {"Head_Clicked", "Chest_Clicked", "Hand_Clicked"};
    static const char* triggers[] = {"HeadClick", "ChestClick", "HandClick"};
    const double durations[] = {headAnimationDuration, chestAnimationDuration, handAnimationDuration};
    // All three triggers are cleared, not just this part's, so that one left set can't pull the
    // animator away from the state forced next.
    for (const char* t : triggers)
        brimmoAnimator->ResetTrigger(QLatin1String(t));
    brimmoAnimator->Play(QLatin1String(states[part]), -1, 0);
    qCInfo(lcApp).noquote() << Tag() + "🎬 强制播放 " + PartName(part) +
                                   " 动画: " + QLatin1String(states[part]);
    if (lockClickDuringAnimation) {
        // Ends the earlier wait first; left running, it would lift the new lock too soon.
        StopSequence(clickLock);
        isAnimationLocked = true;
        clickLock = StartSequence(ClickLock(durations[part]));
        qCInfo(lcApp).noquote() << Tag() + QStringLiteral("🔒 动画锁定 %1 秒").arg(durations[part]);
    }
    // Runs whether or not clicks are locked, and for the same time as the lock.
    StartSequence(ReturnToIdle(QLatin1String(triggers[part]), durations[part]));
}

Host::Sequence ClickUnlockManager::ClickLock(double seconds) {
    co_await Host::Seconds{seconds};
    // The handle is cleared with the flag, so nobody later tries to stop a wait that has already
    // ended.
    clickLock = 0;
    isAnimationLocked = false;
    qCInfo(lcApp).noquote() << Tag() + "🔓 动画锁定解除";
}

// The trigger name is taken by value because the coroutine needs it after the wait, when the
// caller's temporary is gone.
Host::Sequence ClickUnlockManager::ReturnToIdle(QString trigger, double seconds) {
    co_await Host::Seconds{seconds};
    // Tested again, as the animator may have gone during the wait.
    if (!brimmoAnimator)
        co_return;
    brimmoAnimator->ResetTrigger(trigger);
    brimmoAnimator->Play(QStringLiteral("Idle"), -1, 0);
    qCInfo(lcApp).noquote() << Tag() + "🔄 重置动画并切换回Idle";
}

// Lifts the lock ahead of time and stops its wait. The return to idle is a separate sequence and
// still comes at its own time.
void ClickUnlockManager::UnlockAnimation() {
    if (!isAnimationLocked)
        return;
    isAnimationLocked = false;
    StopSequence(clickLock);
    qCInfo(lcApp).noquote() << Tag() + "🔓 动画锁定已手动解除";
}

void ClickUnlockManager::ShowUnlockTooltip(const QString& name) {
    qCInfo(lcApp).noquote() << Tag() + "显示Tooltip: " + name;
    // A missing card and a tooltip that couldn't be played both end in the same warning; the
    // unlock itself is already stored by then.
    if (!tooltipConfig.unlockTooltip ||
        !PlayTooltip(tooltipConfig.unlockTooltip, QStringLiteral("已解锁【") + name + QStringLiteral("】"),
                     tooltipConfig.tooltipDisplayDuration, tooltipConfig.tooltipFadeDuration, TooltipForm::A))
        qCWarning(lcApp).noquote() << Tag() + "Tooltip未配置！";
}

// The first row whose target is the item's toggle button supplies the line, and the search ends
// there.
void ClickUnlockManager::OnInventoryItemEquipped(InventoryItem* item) {
    if (!item || !item->toggleButton)
        return;
    for (const ClickUnlockCondition* c : std::as_const(unlockConditions)) {
        if (c->targetButton != item->toggleButton)
            continue;
        SayEquipLine(c->targetButton, IsFlagSet(Keys::ClickUnlock(c->targetButton->buttonId)),
                     c->firstEquipBubbleText);
        return;
    }
}
} // namespace Backpack
