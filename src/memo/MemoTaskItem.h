#pragma once
#include "host/Component.h"
#include "host/Event.h"
#include "host/SceneObject.h"
#include "memo/MemoRecords.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include <QColor>
#include <QPointer>
#include <QUrl>

namespace Ui {
class TextField;
}

/// One row of the memo list: its tick, its text in a field, a strike line across a ticked
/// text, and a delete button that shows only while it is ticked. A new row is in edit mode
/// with an empty text; it is committed (its created event) when its text is first taken,
/// and deleted when it is taken empty. A press outside the row while it is edited takes the
/// text, and so does Return; a press on the row's own parts keeps it in edit mode.
///
/// Each row has a serial number of its own, never reused in a run, so that a row made where
/// a destroyed one stood is still told apart.
class MemoTaskItem : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::Button* checkButton MEMBER checkButton NOTIFY changed)
    Q_PROPERTY(Ui::Sprite* checkButtonImage MEMBER checkButtonImage NOTIFY changed)
    Q_PROPERTY(QQuickItem* inputField MEMBER inputField NOTIFY changed)
    Q_PROPERTY(Ui::Label* taskText MEMBER taskText NOTIFY changed)
    Q_PROPERTY(QQuickItem* strikeLineImage MEMBER strikeLineImage NOTIFY changed)
    Q_PROPERTY(Ui::Button* deleteButton MEMBER deleteButton NOTIFY changed)
    Q_PROPERTY(double lineWidthPerChar MEMBER lineWidthPerChar NOTIFY changed)
    Q_PROPERTY(double minLineWidth MEMBER minLineWidth NOTIFY changed)
    Q_PROPERTY(double maxLineWidth MEMBER maxLineWidth NOTIFY changed)
    Q_PROPERTY(double defaultHeight MEMBER defaultHeight NOTIFY changed)
    Q_PROPERTY(QColor strikeLineColor MEMBER strikeLineColor NOTIFY changed)
    Q_PROPERTY(QColor tickedColor MEMBER tickedColor NOTIFY changed)
    Q_PROPERTY(QColor untickedColor MEMBER untickedColor NOTIFY changed)
    Q_PROPERTY(QUrl selectedSprite MEMBER selectedSprite NOTIFY changed)
    Q_PROPERTY(QUrl defaultSprite MEMBER defaultSprite NOTIFY changed)
    Q_PROPERTY(bool isCompleted READ GetIsCompleted NOTIFY stateChanged)
    Q_PROPERTY(bool isEditing READ IsEditing NOTIFY stateChanged)

public:
    using RowEvent = Host::Event<Host::SceneObject*>;

    explicit MemoTaskItem(QObject* parent = nullptr);

    void Initialize(const QString& content, double charWidth, double minWidth, double maxWidth);
    void SetTaskContent(const QString& content);
    QString GetTaskContent() const;
    Q_INVOKABLE void EnterEditMode();
    Q_INVOKABLE void ExitEditMode();
    Q_INVOKABLE void ToggleCompletion();
    Q_INVOKABLE void DeleteTask();
    void SetCompleted(bool completed);
    bool GetIsCompleted() const { return isCompleted; }
    bool IsEditing() const { return isEditing; }
    Memo::MemoTaskData GetTaskData();
    void SetTaskData(const Memo::MemoTaskData* data);
    void SaveCurrentInput();
    void EnableDeleteButton();
    void DisableDeleteButton();
    /// Ends the editing of a new row: committed (created event) with a text, deleted without.
    void FinishEditing();
    Host::SceneObject* RowObject() const { return Owner(); }
    QQuickItem* InputRect() const { return inputField; }
    quint64 Serial() const { return serial; }
    double StrikeLineWidth() const;

    RowEvent& OnTaskCompleted() { return completedEvent; }
    RowEvent& OnTaskDeleted() { return deletedEvent; }
    RowEvent& OnTaskCreated() { return createdEvent; }
    /// Any change of the text in the field, also in a committed row.
    RowEvent& OnTaskEdited() { return editedEvent; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    QPointer<Ui::Button> checkButton, deleteButton;
    QPointer<Ui::Sprite> checkButtonImage;
    QPointer<QQuickItem> inputField, strikeLineImage;
    QPointer<Ui::Label> taskText;
    double lineWidthPerChar = 50, minLineWidth = 300, maxLineWidth = 1080, defaultHeight = 60;
    QColor strikeLineColor{255, 0, 0};
    QColor tickedColor{0, 255, 0}, untickedColor{255, 255, 255};
    QUrl selectedSprite, defaultSprite;

Q_SIGNALS:
    void changed();
    void stateChanged();

private:
    Ui::TextField* Field() const;
    void UpdateTaskData();
    void OnCheckClick();
    void OnDeselect(bool pointerInsideRow);
    bool PointerInsideRow() const;
    void UpdateCheckImage();
    void UpdateStrikeLine();
    void UpdateTextAlpha();
    void UpdateHeight();
    void ShowDeleteButton(bool shown);

    QString taskContent;
    bool isCompleted = false, isEditing = false, deleteRequested = false, finishRequested = false;
    quint64 serial;
    quint64 pressesBeforeEditing = 0; // the press that began editing is not its deselect
    RowEvent completedEvent, deletedEvent, createdEvent, editedEvent;
    QMetaObject::Connection changeConnection, focusConnection, submitConnection;
    int checkListener = 0, deleteListener = 0;
};
