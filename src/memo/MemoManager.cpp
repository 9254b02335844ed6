/*
 * Shows and fades the memo panel and keeps its rows in step with the store. Opening the panel
 * loads the records and builds a row for each; from then on the rows hold the current state, and a
 * save rebuilds memoData from them. Row events mark a change as pending and restart a short delay
 * before the save, while closing, pausing and quitting write a pending change at once. A new row
 * lives in currentEditingTaskItem and joins taskItems when it reports its creation. Start must run
 * before the panel opens, as it makes the store.
 */
#include "memo/MemoManager.h"
#include "host/Engine.h"
#include "memo/MemoTaskItem.h"
#include "platform/Log.h"
#include "sound/SoundManager.h"
#include "ui/Tween.h"

namespace Memo {

namespace {
// The manager's strike-line widths, in interface units.
constexpr double STRIKE_PER_CHAR = 50, STRIKE_MIN = 100, STRIKE_MAX = 800;
} // namespace

MemoManager::MemoManager(QObject* parent)
    : Host::Component(parent) {}

MemoManager::~MemoManager() = default;

void MemoManager::Start() {
    memoData = MemoData();
    store = std::make_unique<MemoStore>(Host()->Settings());
    if (memoPanel)
        memoPanel->SetActive(false);
    SetVisible(false);
    if (panelAlphaGroup)
        panelAlphaGroup->Set(0, false, false);
    if (openButton)
        openButton->AddListener(this, [this] { OpenPanel(); });
    if (closeButton)
        closeButton->AddListener(this, [this] { ClosePanel(); });
    if (createTaskButton)
        createTaskButton->AddListener(this, [this] { CreateTask(); });
}

void MemoManager::SetVisible(bool visible) {
    if (visible == isPanelVisible)
        return;
    isPanelVisible = visible;
    Q_EMIT visibilityChanged();
}

MemoTaskItem* MemoManager::EditingRow() const {
    return currentEditingTaskItem;
}

void MemoManager::OpenPanel() {
    if (!memoPanel || isPanelVisible)
        return;
    StopSequence(fadeSequence);
    memoPanel->SetActive(true);
    SetVisible(true);
    if (panelAlphaGroup) {
        panelAlphaGroup->SetInteractable(true);
        panelAlphaGroup->SetBlocksInput(true);
        fadeSequence = StartSequence(Fade(1));
    }
    LoadMemoData();
}

void MemoManager::ClosePanel() {
    if (!memoPanel || !isPanelVisible)
        return;
    // The open row is finished first, so that a change it reports is already pending when
    // SavePending looks.
    FinishCreating();
    SavePending();
    StopSequence(fadeSequence);
    if (!panelAlphaGroup) {
        memoPanel->SetActive(false);
        SetVisible(false);
        return;
    }
    fadeSequence = StartSequence(Fade(0));
}

void MemoManager::TogglePanel() {
    if (isPanelVisible)
        ClosePanel();
    else
        OpenPanel();
}

void MemoManager::HidePanelImmediate() {
    FinishCreating();
    SavePending();
    StopSequence(fadeSequence);
    if (memoPanel)
        memoPanel->SetActive(false);
    SetVisible(false);
    if (panelAlphaGroup)
        panelAlphaGroup->Set(0, false, false);
}

Host::Sequence MemoManager::Fade(double to) {
    co_await Ui::FadeAlpha(panelAlphaGroup, to, fadeDuration);
    // The handle is dropped as the sequence ends, so that no later call tries to stop a finished
    // one; only a fade to 0 goes on to hide the panel.
    fadeSequence = 0;
    if (to > 0)
        co_return;
    if (panelAlphaGroup)
        panelAlphaGroup->Set(0, false, false);
    if (memoPanel)
        memoPanel->SetActive(false);
    SetVisible(false);
}

void MemoManager::ClearAllTasks() {
    for (const auto& row : taskItems)
        if (row)
            Host()->Destroy(row);
    taskItems.clear();
    // A row still being created is not in taskItems yet, so the loop above misses it.
    if (currentEditingTaskItem) {
        Host()->Destroy(currentEditingTaskItem->RowObject());
        currentEditingTaskItem = nullptr;
    }
}

void MemoManager::LoadMemoData() {
    SavePending(); // a change still waiting reaches the store before it is read again
    // Clearing must follow the save, because a save reads its tasks from these rows.
    ClearAllTasks();
    memoData = store->Load();
    loadedThisRun = true;
    for (const MemoTaskData& task : memoData.tasks) {
        qCInfo(lcApp).noquote()
            << QStringLiteral("加载任务: '%1' (完成状态: %2)").arg(task.content).arg(task.isCompleted);
        BuildRow(task);
    }
}

MemoTaskItem* MemoManager::MakeRow() {
    if (!taskContainer || !taskItemTemplate) {
        qCCritical(lcApp) << "任务容器或预制件未设置！";
        return nullptr;
    }
    QQuickItem* object = Host()->Instantiate(taskItemTemplate, taskContainer);
    auto* sceneObject = qobject_cast<Host::SceneObject*>(object);
    MemoTaskItem* row = sceneObject ? sceneObject->GetComponent<MemoTaskItem>() : nullptr;
    if (!row) {
        qCCritical(lcApp) << "预制件没有 MemoTaskItem 组件！请将脚本挂载在预制件上。";
        if (object)
            Host()->Destroy(object);
        return nullptr;
    }
    row->OnTaskDeleted().Subscribe(this, [this](Host::SceneObject* o) { OnRowDeleted(o); });
    row->OnTaskCompleted().Subscribe(this, [this](Host::SceneObject* o) { OnRowCompleted(o); });
    row->OnTaskCreated().Subscribe(this, [this](Host::SceneObject* o) { OnRowCreated(o); });
    row->OnTaskEdited().Subscribe(this, [this](Host::SceneObject* o) { OnRowEdited(o); });
    return row;
}

void MemoManager::BuildRow(const MemoTaskData& task) {
    MemoTaskItem* row = MakeRow();
    if (!row)
        return;
    row->Initialize(task.content, STRIKE_PER_CHAR, STRIKE_MIN, STRIKE_MAX);
    row->SetTaskData(&task);
    taskItems.append(row->RowObject());
}

void MemoManager::CreateTask() {
    FinishCreating();
    MemoTaskItem* row = MakeRow();
    if (!row)
        return;
    // Until its created event arrives the row is known only here, so neither GetTaskCount nor a
    // save includes it.
    currentEditingTaskItem = row;
    row->Initialize(QString(), STRIKE_PER_CHAR, STRIKE_MIN, STRIKE_MAX);
    if (auto* sound = DeepSeek::SoundManager::Instance())
        sound->Play_Tanwuandanchu1();
    StartSequence(FocusNextFrame(row));
}

// The row may be gone after the frame, for example when create is pressed again and an empty row
// is deleted, so it is held by a QPointer.
Host::Sequence MemoManager::FocusNextFrame(QPointer<MemoTaskItem> row) {
    co_await Host::Frames{1};
    if (row)
        row->EnterEditMode();
}

// A row still being created is committed with its text or deleted without one: never
// forgotten half-made.
void MemoManager::FinishCreating() {
    if (MemoTaskItem* row = currentEditingTaskItem) {
        row->FinishEditing();
        currentEditingTaskItem = nullptr;
    }
}

void MemoManager::OnRowDeleted(Host::SceneObject* row) {
    if (currentEditingTaskItem && currentEditingTaskItem->RowObject() == row)
        currentEditingTaskItem = nullptr;
    taskItems.removeAll(row);
    ScheduleAutoSave();
}

void MemoManager::OnRowCompleted(Host::SceneObject* row) {
    if (row)
        qCInfo(lcApp).noquote() << QStringLiteral("任务已完成: ") + row->objectName();
    ScheduleAutoSave();
}

void MemoManager::OnRowCreated(Host::SceneObject* row) {
    if (!row)
        return;
    // A repeated created event must not list the row twice, or each save would store it twice.
    if (!taskItems.contains(row))
        taskItems.append(row);
    currentEditingTaskItem = nullptr;
    qCInfo(lcApp).noquote() << QStringLiteral("任务已创建: ") + row->objectName();
    ScheduleAutoSave();
}

void MemoManager::OnRowEdited(Host::SceneObject* row) {
    // A row that is not listed is still being created; its text is saved once OnRowCreated has
    // listed it.
    if (taskItems.contains(row))
        ScheduleAutoSave();
}

void MemoManager::ScheduleAutoSave() {
    // With autoSave off no change is marked as pending either, so close, pause and quit write
    // nothing, and the list is stored by SaveMemoData or ManualSave.
    if (!autoSave)
        return;
    changePending = true;
    // Each change restarts the delay: with 0.5 s, changes at 0.0, 0.3 and 0.4 s lead to one save
    // at 0.9 s.
    StopSequence(autoSaveSequence);
    autoSaveSequence = StartSequence(AutoSaveAfterDelay());
}

Host::Sequence MemoManager::AutoSaveAfterDelay() {
    co_await Host::Seconds{autoSaveDelay};
    // Cleared before the calls below, so that a change scheduled from them cannot stop this
    // running sequence.
    autoSaveSequence = 0;
    if (currentEditingTaskItem)
        currentEditingTaskItem->SaveCurrentInput();
    SaveMemoData();
}

void MemoManager::SavePending() {
    if (!changePending || !loadedThisRun)
        return;
    StopSequence(autoSaveSequence);
    SaveMemoData();
}

void MemoManager::SaveMemoData() {
    if (!loadedThisRun)
        return; // nothing saves over a list this run has not read
    // Clear empties the tasks and leaves the version alone; the loop then adds the rows in
    // taskItems order and passes over those that are destroyed.
    memoData.Clear();
    for (const auto& object : taskItems) {
        auto* row = object ? object->GetComponent<MemoTaskItem>() : nullptr;
        if (!row)
            continue;
        const MemoTaskData task = row->GetTaskData();
        memoData.AddTask(task);
        qCInfo(lcApp).noquote()
            << QStringLiteral("保存任务: '%1' (完成状态: %2)").arg(task.content).arg(task.isCompleted);
    }
    // After a failed save the change stays pending, so the next close, pause, quit or reload tries
    // again.
    if (store->Save(memoData))
        changePending = false;
}

void MemoManager::ManualSave() {
    SaveMemoData();
    qCInfo(lcApp) << "备忘录已手动保存";
}

// A row still being written when the app goes away is kept with its text: a word typed is
// never lost for want of a click elsewhere. An empty one stays open at pause.
void MemoManager::KeepRowBeingWritten() {
    MemoTaskItem* row = currentEditingTaskItem;
    if (!row || !loadedThisRun)
        return;
    if (!row->GetTaskContent().isEmpty())
        FinishCreating();
}

void MemoManager::OnApplicationPause(bool paused) {
    if (!paused)
        return;
    // Committing comes first, so that the change is pending when SavePending runs;
    // OnApplicationQuit keeps the same order.
    KeepRowBeingWritten();
    SavePending();
}

void MemoManager::OnApplicationQuit() {
    KeepRowBeingWritten();
    SavePending();
}

} // namespace Memo
