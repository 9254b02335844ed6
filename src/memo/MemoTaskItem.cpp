/*
 * Runs one memo row as a small state machine with an editing state and a ticked state, and redraws
 * the row's parts from those two flags. Typed text lives in the field until it is taken into
 * `taskContent`; leaving edit mode then writes `taskContent` back to the field. Button clicks and
 * Return set flags that `Update` acts on, while a tick acts at once. Losing the focus and a press
 * outside the row both end in `FinishEditing`, which keeps or deletes the row. Other code follows
 * the row through its four events.
 */
#include "memo/MemoTaskItem.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "sound/SoundManager.h"
#include "ui/Input.h"
#include "ui/Rect.h"
#include "ui/TextField.h"
#include <atomic>

namespace {
// Incremented before use, so the first row gets 1 and 0 never belongs to a row.
std::atomic<quint64> lastSerial{0};
constexpr double TICKED_TEXT_ALPHA = 0.21;
} // namespace

MemoTaskItem::MemoTaskItem(QObject* parent)
    : Host::Component(parent)
    , serial(++lastSerial) {}

// Looked up on each call instead of being stored; the result can be null, so callers test it.
Ui::TextField* MemoTaskItem::Field() const {
    return Ui::TextField::OnItem(inputField);
}

// Fills in only the parts that were not assigned beforehand. The order matters: the tick's image
// is searched for inside the button, and the strike line is attached to the label, so the button
// and the label must be found first.
void MemoTaskItem::Awake() {
    Host::SceneObject* row = Owner();
    if (!row)
        return;
    auto child = [row](const char* name) { return row->FindChild(QString::fromLatin1(name)); };
    if (!checkButton)
        checkButton = qobject_cast<Ui::Button*>(child("CheckButton"));
    if (!checkButtonImage && checkButton)
        checkButtonImage = checkButton->findChild<Ui::Sprite*>();
    if (!inputField)
        if (auto* field = row->findChild<Ui::TextField*>())
            inputField = field->Input();
    if (!taskText)
        taskText = qobject_cast<Ui::Label*>(child("TaskText"));
    if (!strikeLineImage) {
        strikeLineImage = child("StrikeLine");
        // As a child of the label the line moves with the text. A strike line assigned beforehand
        // keeps the parent it has.
        if (strikeLineImage && taskText)
            strikeLineImage->setParentItem(taskText);
    }
    if (!deleteButton)
        deleteButton = qobject_cast<Ui::Button*>(child("DeleteButton"));
    if (Ui::TextField* field = Field()) // a focus the field loses is a deselect, told where the pointer went
        focusConnection = connect(field, &Ui::TextField::deselected, this, [this] {
            if (isEditing)
                OnDeselect(PointerInsideRow());
        });
    ShowDeleteButton(false);
}

// Puts the text in before connecting `valueChanged`, so the initial text is not reported as an
// edit. `EnterEditMode` may have run before this point, which is why the field is selected again
// here.
void MemoTaskItem::Start() {
    if (Ui::TextField* field = Field()) {
        field->SetTextWithoutNotify(taskContent);
        if (isEditing)
            field->Select();
        changeConnection = connect(field, &Ui::TextField::valueChanged, this, [this] {
            if (isEditing)
                UpdateHeight();
            editedEvent.Raise(Owner());
        });
        // Return ends the editing as a press elsewhere does, on the next frame: an empty row
        // goes, and the field must not be destroyed while its own key is being delivered.
        submitConnection =
            connect(field, &Ui::TextField::submitted, this, [this] { finishRequested = true; });
    }
    ShowDeleteButton(isCompleted);
    if (checkButton)
        checkListener = checkButton->AddListener(this, [this] { OnCheckClick(); });
    // The click only sets a flag, because destroying the row here would destroy the button while
    // it is still calling its listener.
    if (deleteButton)
        deleteListener = deleteButton->AddListener(this, [this] { deleteRequested = true; });
    UpdateCheckImage();
    UpdateStrikeLine();
    UpdateTextAlpha();
}

void MemoTaskItem::OnDestroy() {
    if (checkButton)
        checkButton->RemoveListener(checkListener);
    if (deleteButton)
        deleteButton->RemoveListener(deleteListener);
    disconnect(changeConnection);
    disconnect(focusConnection);
    disconnect(submitConnection);
}

// A press anywhere while the row is edited is where a deselect starts: inside the row's own
// parts it keeps the row in edit mode.
void MemoTaskItem::Update() {
    // Returns at once, since after `DeleteTask` the row is on its way out and must not be edited
    // or finished again.
    if (deleteRequested) { // the delete button's press is over: the row may go now
        deleteRequested = false;
        DeleteTask();
        return;
    }
    // `std::exchange` clears the request even when the row is not being edited; otherwise a Return
    // left over from earlier would end the next editing as soon as it began.
    if (std::exchange(finishRequested, false) && isEditing) {
        FinishEditing();
        return;
    }
    Ui::Input* input = Ui::Input::Get();
    // The press count must have grown since editing began. If it was 7 on entry, a pointer still
    // down from press 7 is ignored, and press 8 outside the row ends the editing.
    if (isEditing && input->PointerDown() && input->PointerPresses() > pressesBeforeEditing &&
        !PointerInsideRow())
        OnDeselect(false);
}

// Answers false when no press is under way, so a focus lost without the pointer counts as leaving
// the row and ends the editing.
bool MemoTaskItem::PointerInsideRow() const {
    Host::SceneObject* row = Owner();
    Ui::Input* input = Ui::Input::Get();
    if (!row || !input->Window() || !(input->PointerDown() || input->PointerHeld()))
        return false;
    return row->contains(row->mapFromScene(input->PointerPosition()));
}

// The widths are stored first because setting the text already redraws the strike line from them.
// An empty text means a new row and opens it for typing.
void MemoTaskItem::Initialize(const QString& content, double charWidth, double minWidth, double maxWidth) {
    lineWidthPerChar = charWidth;
    minLineWidth = minWidth;
    maxLineWidth = maxWidth;
    taskContent = content;
    SetTaskContent(content);
    if (content.isEmpty())
        EnterEditMode();
    else
        ExitEditMode();
    UpdateStrikeLine();
}

void MemoTaskItem::SetTaskContent(const QString& content) {
    taskContent = content;
    if (Ui::TextField* field = Field())
        field->SetTextWithoutNotify(content);
    if (taskText)
        taskText->SetText(content);
    UpdateStrikeLine();
}

// Prefers what the visible field shows, then the label, then the last text taken. A field that has
// been emptied therefore still yields the older text.
QString MemoTaskItem::GetTaskContent() const {
    Ui::TextField* field = Field();
    if (field && inputField->isVisible() && !field->Text().isEmpty())
        return field->Text();
    if (taskText && !taskText->text().isEmpty())
        return taskText->text();
    return taskContent;
}

void MemoTaskItem::EnterEditMode() {
    isEditing = true;
    // A quick tap on 新建 arrives whole before the next tick: its press must not end the
    // editing it has just begun.
    if (Ui::Input* input = Ui::Input::Get())
        pressesBeforeEditing = input->PointerPresses();
    if (Ui::TextField* field = Field()) {
        if (auto* object = Host::SceneObject::Of(inputField))
            object->SetActive(true);
        field->SetTextWithoutNotify(taskContent);
        field->Select();
    }
    UpdateHeight();
    if (strikeLineImage)
        strikeLineImage->setVisible(false);
    ShowDeleteButton(false);
    Q_EMIT stateChanged();
}

// Overwrites the field with `taskContent`, so typed text must be taken with `UpdateTaskData` first
// or it is lost. `isEditing` is cleared before `Deselect`, so the deselect handler finds it false
// and does not finish the editing a second time.
void MemoTaskItem::ExitEditMode() {
    isEditing = false;
    if (Ui::TextField* field = Field()) {
        field->SetTextWithoutNotify(taskContent);
        taskContent = field->Text();
        if (field->IsFocused())
            field->Deselect();
    }
    UpdateHeight();
    UpdateStrikeLine();
    ShowDeleteButton(isCompleted);
    Q_EMIT stateChanged();
}

void MemoTaskItem::UpdateTaskData() {
    Ui::TextField* field = Field();
    taskContent = field ? field->Text() : QString();
    if (taskText)
        taskText->SetText(taskContent);
}

void MemoTaskItem::SaveCurrentInput() {
    if (Ui::TextField* field = Field())
        taskContent = field->Text();
    qCInfo(lcApp).noquote() << QStringLiteral("SaveCurrentInput: 已保存内容 '") + taskContent + u'\'';
}

// `wasEmpty` has to be read before the field's text is taken. Going from "" to "milk" raises the
// created event, "milk" to "tea" only closes the editor, and "milk" to "" deletes the row.
void MemoTaskItem::FinishEditing() {
    const bool wasEmpty = taskContent.isEmpty();
    UpdateTaskData();
    if (taskContent.isEmpty()) {
        DeleteTask();
        return;
    }
    ExitEditMode();
    if (wasEmpty)
        createdEvent.Raise(Owner());
}

// One press can be noticed both by the field losing focus and by `Update`; the `isEditing` test
// lets only the first of them finish the row.
void MemoTaskItem::OnDeselect(bool pointerInsideRow) {
    if (!isEditing || pointerInsideRow)
        return;
    FinishEditing();
}

// Ends the editing itself before toggling, so that a new row is announced as created before it is
// announced as completed.
void MemoTaskItem::OnCheckClick() {
    if (isEditing) {
        const bool wasEmpty = taskContent.isEmpty();
        UpdateTaskData();
        ExitEditMode();
        if (wasEmpty && !taskContent.isEmpty())
            createdEvent.Raise(Owner());
    }
    ToggleCompletion();
    if (auto* sound = DeepSeek::SoundManager::Instance())
        sound->Play_Xuanzhong();
    ShowDeleteButton(isCompleted);
}

void MemoTaskItem::ToggleCompletion() {
    if (isEditing) {
        UpdateTaskData();
        ExitEditMode();
    }
    isCompleted = !isCompleted;
    // Unticking raises the same event with null, so listeners must accept null and cannot learn
    // from it which row was unticked.
    completedEvent.Raise(isCompleted ? Owner() : nullptr);
    UpdateCheckImage();
    UpdateStrikeLine();
    UpdateTextAlpha();
    Q_EMIT stateChanged();
}

// Sets the state without raising the completed event, which suits restoring a stored row;
// `ToggleCompletion` is the path that notifies.
void MemoTaskItem::SetCompleted(bool completed) {
    isCompleted = completed;
    UpdateCheckImage();
    UpdateStrikeLine();
    UpdateTextAlpha();
    ShowDeleteButton(isCompleted && !isEditing);
    Q_EMIT stateChanged();
}

// Builds a new record, so both of its timestamps are the current time and not those of a record
// passed to `SetTaskData`.
Memo::MemoTaskData MemoTaskItem::GetTaskData() {
    UpdateTaskData();
    return Memo::MemoTaskData(taskContent, isCompleted);
}

void MemoTaskItem::SetTaskData(const Memo::MemoTaskData* data) {
    if (!data) {
        qCWarning(lcApp) << "MemoTaskItem.SetTaskData: 传入的数据为 null";
        return;
    }
    // Set ahead of the text because `SetTaskContent` redraws the strike line from this flag.
    isCompleted = data->isCompleted;
    SetTaskContent(data->content);
    SetCompleted(data->isCompleted);
}

void MemoTaskItem::DeleteTask() {
    // Listeners are told before the destroy request, while the row object can still be used.
    deletedEvent.Raise(Owner());
    if (Host::Engine* engine = Host())
        engine->Destroy(Owner());
}

void MemoTaskItem::EnableDeleteButton() {
    ShowDeleteButton(true);
}

void MemoTaskItem::DisableDeleteButton() {
    ShowDeleteButton(false);
}

void MemoTaskItem::ShowDeleteButton(bool shown) {
    if (!deleteButton)
        return;
    deleteButton->SetActive(shown);
    deleteButton->SetInteractable(shown);
}

void MemoTaskItem::UpdateCheckImage() {
    if (!checkButton || !checkButtonImage)
        return;
    const QUrl& sprite = isCompleted ? selectedSprite : defaultSprite;
    if (!sprite.isEmpty())
        checkButtonImage->SetSource(sprite);
    checkButtonImage->SetColor(isCompleted ? tickedColor : untickedColor);
}

// Estimates the width from the character count. With the default values 10 characters give 500, 3
// give 150 raised to 300, and 30 give 1500 cut to 1080. `std::clamp` requires the minimum not to
// exceed the maximum.
double MemoTaskItem::StrikeLineWidth() const {
    const QString text = taskText ? taskText->text() : Field() ? Field()->Text() : QString();
    return std::clamp(double(text.size()) * lineWidthPerChar, minLineWidth, maxLineWidth);
}

void MemoTaskItem::UpdateStrikeLine() {
    if (!strikeLineImage)
        return;
    const QString text = taskText ? taskText->text() : Field() ? Field()->Text() : QString();
    const bool shown = !text.isEmpty() && !isEditing && isCompleted;
    strikeLineImage->setVisible(shown);
    if (!shown)
        return;
    strikeLineImage->setWidth(StrikeLineWidth());
    strikeLineImage->setProperty("color", strikeLineColor);
}

// Changes only the alpha, so the colour itself survives ticking and unticking. The field's colour
// is assigned directly, hence the signal emitted by hand after it.
void MemoTaskItem::UpdateTextAlpha() {
    const double alpha = isCompleted ? TICKED_TEXT_ALPHA : 1.0;
    if (taskText) {
        QColor c = taskText->color();
        c.setAlphaF(float(alpha));
        taskText->setColor(c);
    } else if (Ui::TextField* field = Field()) {
        QColor c = field->textColor;
        c.setAlphaF(float(alpha));
        field->textColor = c;
        Q_EMIT field->styleChanged();
    }
}

// The row grows with wrapped text but never drops below `defaultHeight`: a text height of 40 gives
// 60 by default, and 90 gives 90.
void MemoTaskItem::UpdateHeight() {
    Host::SceneObject* row = Owner();
    Ui::TextField* field = Field();
    if (!row)
        return;
    const double textHeight = field ? field->PreferredHeight(inputField->width()) : 0;
    row->setHeight(std::max(textHeight, defaultHeight));
}
