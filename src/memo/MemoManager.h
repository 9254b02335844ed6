#pragma once
#include "host/Component.h"
#include "host/SceneObject.h"
#include "memo/MemoRecords.h"
#include "memo/MemoStore.h"
#include "ui/Button.h"
#include "ui/GroupAlpha.h"
#include <QPointer>
#include <memory>

class MemoTaskItem;
class QQmlComponent;

namespace Memo {

/// The memo list: its panel, its rows and their store. The list is loaded when the panel
/// opens and saved `autoSaveDelay` seconds after the last change of a row, rebuilt from the
/// rows on screen; once it has been loaded in a run, a change still waiting is also saved at
/// close, pause and quit and before a reload. A row being created when the panel closes or
/// when create is pressed again is committed with its text, or deleted without one; at
/// pause and quit one with text is committed too.
class MemoManager : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Host::SceneObject* memoPanel MEMBER memoPanel NOTIFY changed)
    Q_PROPERTY(Ui::Button* openButton MEMBER openButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* closeButton MEMBER closeButton NOTIFY changed)
    Q_PROPERTY(QQuickItem* taskContainer MEMBER taskContainer NOTIFY changed)
    Q_PROPERTY(Ui::Button* createTaskButton MEMBER createTaskButton NOTIFY changed)
    Q_PROPERTY(QQmlComponent* taskItemTemplate MEMBER taskItemTemplate NOTIFY changed)
    Q_PROPERTY(Ui::GroupAlpha* panelAlphaGroup MEMBER panelAlphaGroup NOTIFY changed)
    Q_PROPERTY(double fadeDuration MEMBER fadeDuration NOTIFY changed)
    Q_PROPERTY(bool autoSave MEMBER autoSave NOTIFY changed)
    Q_PROPERTY(double autoSaveDelay MEMBER autoSaveDelay NOTIFY changed)
    Q_PROPERTY(bool isPanelVisible READ IsPanelVisible NOTIFY visibilityChanged)

public:
    explicit MemoManager(QObject* parent = nullptr);
    ~MemoManager() override;

    Q_INVOKABLE void OpenPanel();
    Q_INVOKABLE void ClosePanel();
    Q_INVOKABLE void TogglePanel();
    Q_INVOKABLE void HidePanelImmediate();
    Q_INVOKABLE void CreateTask();
    bool IsPanelVisible() const { return isPanelVisible; }
    /// Ticked rows in the list as last loaded or saved; 0 until the panel opened in this run.
    int GetCompletedTaskCount() const { return memoData.GetCompletedTaskCount(); }
    int GetTaskCount() const { return int(taskItems.size()); }
    void SaveMemoData();
    Q_INVOKABLE void ManualSave();
    void ClearAllTasks();
    const MemoData& Data() const { return memoData; }
    MemoTaskItem* EditingRow() const;

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    QPointer<Host::SceneObject> memoPanel;
    QPointer<Ui::Button> openButton, closeButton, createTaskButton;
    QPointer<QQuickItem> taskContainer;
    QQmlComponent* taskItemTemplate = nullptr;
    QPointer<Ui::GroupAlpha> panelAlphaGroup;
    double fadeDuration = 0.3;
    bool autoSave = true;
    double autoSaveDelay = 0.5;

Q_SIGNALS:
    void changed();
    void visibilityChanged();

private:
    void LoadMemoData();
    MemoTaskItem* MakeRow();
    void BuildRow(const MemoTaskData& task);
    void FinishCreating();
    void KeepRowBeingWritten();
    void ScheduleAutoSave();
    void SavePending();
    void SetVisible(bool visible);
    void OnRowDeleted(Host::SceneObject* row);
    void OnRowCompleted(Host::SceneObject* row);
    void OnRowCreated(Host::SceneObject* row);
    void OnRowEdited(Host::SceneObject* row);
    Host::Sequence Fade(double to);
    Host::Sequence AutoSaveAfterDelay();
    Host::Sequence FocusNextFrame(QPointer<MemoTaskItem> row);

    bool isPanelVisible = false, loadedThisRun = false, changePending = false;
    Host::SequenceHandle fadeSequence = 0, autoSaveSequence = 0;
    QPointer<MemoTaskItem> currentEditingTaskItem;
    QList<QPointer<Host::SceneObject>> taskItems;
    MemoData memoData;
    std::unique_ptr<MemoStore> store;
};

} // namespace Memo
