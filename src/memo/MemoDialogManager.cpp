/*
 * Speaks a short random line in the chat when a memo row reports its creation or when one of the
 * Trigger methods is called. A sequence begun in Start waits two frames, subscribes the rows it
 * finds and then polls for new ones, with `seen` holding the serials already handled. Each
 * accepted request ends in TryTriggerDialog, which checks the cool-down, picks a line and starts
 * ShowLine to add the bubble. Completed and deleted events are only logged. OnDestroy ends the
 * sequences and takes the callbacks off the rows.
 */
#include "memo/MemoDialogManager.h"
#include "chat/FindChat.h"
#include "chat/MemoChat.h"
#include "host/Engine.h"
#include "memo/MemoManager.h"
#include "memo/MemoTaskItem.h"
#include "platform/Log.h"

namespace Memo {

MemoDialogManager::MemoDialogManager(QObject* parent)
    : Host::Component(parent)
    , openPanelDialogs{QStringLiteral("你还有记录工作的习惯吗？"), QStringLiteral("意外的认真呢"),
                       QStringLiteral("记录新的任务，划去旧的，就像游戏的角色一样")}
    , createTaskDialogs{QStringLiteral("每天规划一下工作安排个好习惯，虽然我完全不做....."),
                        QStringLiteral("又要做新任务了吗？"), QStringLiteral("希望这次你能全部完成.....")}
    , rewriteTaskDialogs{QStringLiteral("记得完成之前的任务"),
                         QStringLiteral("之前的任务还没完成呢，又加新的了？"),
                         QStringLiteral("你这样堆积下去可不行啊.....")} {}

double MemoDialogManager::Now() const {
    return Host()->Clock().RealTime();
}

void MemoDialogManager::Awake() {
    random.Seed(Host()->Seed() ^ 0x6d656d6fULL); // its own draws: other components' use changes no pick
    chatWindow = dynamic_cast<Host::Component*>(DeepSeek::FindChat<DeepSeek::MemoChat>(Host(), chatWindow));
    if (!memoManager)
        memoManager = Host()->FindObjectOfType<MemoManager>(true);
}

void MemoDialogManager::Start() {
    StartSequence(SubscribeAfterTwoFrames());
}

Host::Sequence MemoDialogManager::SubscribeAfterTwoFrames() {
    co_await Host::Frames{2};
    if (!memoManager)
        memoManager = Host()->FindObjectOfType<MemoManager>(true);
    // Without a manager the sequence ends here and subscribes no row; the Trigger methods still
    // work, since they do not use memoManager.
    if (!memoManager) {
        qCWarning(lcApp) << "[MemoDialogManager] 未找到 MemoManager";
        co_return;
    }
    const auto rows = Host()->FindObjectsOfType<MemoTaskItem>();
    if (rows.isEmpty())
        qCInfo(lcApp)
            << "[MemoDialogManager] 未找到任何任务项"; // the usual case: the panel is hidden at start
    for (MemoTaskItem* row : rows)
        Subscribe(row);
    for (;;) {
        co_await Host::Seconds{0.5};
        SubscribeNewRows();
    }
}

void MemoDialogManager::SubscribeNewRows() {
    for (MemoTaskItem* row : Host()->FindObjectsOfType<MemoTaskItem>())
        if (!seen.contains(row->Serial())) {
            qCInfo(lcApp).noquote() << QStringLiteral("[MemoDialogManager] 发现并订阅新任务项: ") +
                                           (row->RowObject() ? row->RowObject()->objectName() : QString());
            Subscribe(row);
        }
}

void MemoDialogManager::Subscribe(MemoTaskItem* row) {
    // Serials are never taken out again, so SubscribedCount also counts rows that have since been
    // destroyed.
    seen.insert(row->Serial());
    row->OnTaskCreated().Subscribe(this, [this](Host::SceneObject* o) { OnTaskCreated(o); });
    row->OnTaskCompleted().Subscribe(this, [](Host::SceneObject* o) {
        if (o)
            qCInfo(lcApp).noquote() << QStringLiteral("[MemoDialogManager] 任务完成: ") + o->objectName();
    });
    row->OnTaskDeleted().Subscribe(this, [](Host::SceneObject* o) {
        if (o)
            qCInfo(lcApp).noquote() << QStringLiteral("[MemoDialogManager] 任务删除: ") + o->objectName();
    });
}

void MemoDialogManager::OnDestroy() {
    // Stopping the poll first keeps it from subscribing a row again after the loop below; the
    // created callback captures `this` and must not outlive it.
    StopAllSequences();
    for (MemoTaskItem* row : Host()->FindObjectsOfType<MemoTaskItem>()) {
        row->OnTaskCreated().UnsubscribeAll(this);
        row->OnTaskCompleted().UnsubscribeAll(this);
        row->OnTaskDeleted().UnsubscribeAll(this);
    }
}

void MemoDialogManager::OnTaskCreated(QObject* object) {
    // The create time is tested before the kind of line is known, so a create line also holds back
    // rewrite lines: picked at 10.0 s with an interval of 3, it makes a created event at 12.9 s
    // return here. A rewrite line sets only its own time, which is checked in TryTriggerDialog.
    if (Now() - lastCreateTaskTime < minTriggerInterval) {
        qCInfo(lcApp).noquote() << QStringLiteral(
                                       "[MemoDialogManager] ⏳ 冷却中，跳过。上次: %1, 当前: %2, 间隔: %3")
                                       .arg(lastCreateTaskTime)
                                       .arg(Now())
                                       .arg(minTriggerInterval);
        return;
    }
    auto* sceneObject = qobject_cast<Host::SceneObject*>(object);
    MemoTaskItem* row = sceneObject ? sceneObject->GetComponent<MemoTaskItem>() : nullptr;
    if (!row) {
        qCWarning(lcApp) << "[MemoDialogManager] ❌ taskObj 没有 MemoTaskItem 组件";
        TryTriggerDialog(DialogType::CreateTask);
        return;
    }
    // A row that already has text gets a rewrite line, an empty one a create line.
    TryTriggerDialog(row->GetTaskContent().isEmpty() ? DialogType::CreateTask : DialogType::RewriteTask);
}

// Hands back pointers into this object, so that TryTriggerDialog can write the new time into the
// right member.
MemoDialogManager::Kind MemoDialogManager::Of(DialogType type) {
    switch (type) {
    case DialogType::OpenPanel:
        return {&openPanelDialogs, &lastOpenPanelTime};
    case DialogType::CreateTask:
        return {&createTaskDialogs, &lastCreateTaskTime};
    case DialogType::RewriteTask:
        break;
    }
    return {&rewriteTaskDialogs, &lastRewriteTaskTime};
}

void MemoDialogManager::TryTriggerDialog(DialogType type) {
    const Kind kind = Of(type);
    if (kind.lines->isEmpty()) {
        qCWarning(lcApp) << "[MemoDialogManager] ❌ 对话列表为空";
        return;
    }
    // All three times start at 0, so with an interval of 3 a trigger at 2.9 s is skipped and one
    // at 3.0 s passes.
    if (Now() - *kind.last < minTriggerInterval) {
        qCInfo(lcApp) << "[MemoDialogManager] ⏳ 冷却中，跳过触发";
        return;
    }
    const int index = random.Range(0, int(kind.lines->size()));
    *kind.last = Now();
    // The time is taken when the line is picked, not when it appears, so a line that finds no chat
    // window still uses up its cool-down.
    StartSequence(ShowLine(kind.lines->at(index)));
}

// The line is passed by value because the sequence lives on across its wait, while the list it
// came from may change.
Host::Sequence MemoDialogManager::ShowLine(QString line) {
    if (!chatWindow) {
        qCWarning(lcApp) << "[MemoDialogManager] chatWindow 为 null，正在查找...";
        chatWindow = dynamic_cast<Host::Component*>(DeepSeek::FindChat<DeepSeek::MemoChat>(Host()));
        if (!chatWindow) {
            qCCritical(lcApp) << "[MemoDialogManager] ❌ 未找到 DeepSeekChatWindow，无法显示对话气泡";
            co_return;
        }
    }
    co_await Host::RealSeconds{0.1};
    // Cast again after the wait, as the window can be destroyed in that 0.1 s and the QPointer
    // then reads as null.
    auto* chat = dynamic_cast<DeepSeek::MemoChat*>(chatWindow.data());
    if (!chat) {
        qCCritical(lcApp) << "[MemoDialogManager] ❌ chatWindow 为 null，无法显示气泡";
        co_return;
    }
    chat->AddMessageBubbleWithScrollDistance(line, false, 80);
}

void MemoDialogManager::TriggerOpenPanelDialog() {
    TryTriggerDialog(DialogType::OpenPanel);
}
void MemoDialogManager::TriggerCreateTaskDialog() {
    TryTriggerDialog(DialogType::CreateTask);
}
void MemoDialogManager::TriggerRewriteTaskDialog() {
    TryTriggerDialog(DialogType::RewriteTask);
}

void MemoDialogManager::AddOpenPanelDialog(const QString& dialog) {
    if (!dialog.isEmpty())
        openPanelDialogs.append(dialog);
}
void MemoDialogManager::AddCreateTaskDialog(const QString& dialog) {
    if (!dialog.isEmpty())
        createTaskDialogs.append(dialog);
}
void MemoDialogManager::AddRewriteTaskDialog(const QString& dialog) {
    if (!dialog.isEmpty())
        rewriteTaskDialogs.append(dialog);
}

QString MemoDialogManager::GetStatus() const {
    // One reading serves all three differences. A kind that has not spoken yet has time 0, so at
    // 12.34 s its entry shows 12.3.
    const double now = Host()->Clock().RealTime();
    return QStringLiteral("=== MemoDialogManager 状态 ===\n") +
           QStringLiteral("打开面板对话数: %1\n").arg(openPanelDialogs.size()) +
           QStringLiteral("创建任务对话数: %1\n").arg(createTaskDialogs.size()) +
           QStringLiteral("重新填写对话数: %1\n").arg(rewriteTaskDialogs.size()) +
           QStringLiteral("最小触发间隔: %1秒\n").arg(minTriggerInterval) +
           QStringLiteral("距上次打开面板对话: %1秒\n").arg(now - lastOpenPanelTime, 0, 'f', 1) +
           QStringLiteral("距上次创建任务对话: %1秒\n").arg(now - lastCreateTaskTime, 0, 'f', 1) +
           QStringLiteral("距上次重新填写对话: %1秒\n").arg(now - lastRewriteTaskTime, 0, 'f', 1);
}

} // namespace Memo
