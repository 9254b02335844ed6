// The focus timer's countdown, its inputs and its panel operations.
#include "focus/PomodoroTimer.h"
#include "chat/FindChat.h"
#include "chat/FocusChat.h"
#include "focus/TimeInput.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "sound/SoundManager.h"
#include "ui/Rect.h"
#include "ui/TextField.h"

namespace {
// The task takes the place of %1, so the task "写作" reads "距离写作结束还有", and the time labels carry the
// rest.
const QString TASK_LINE = QStringLiteral("距离%1结束还有");
} // namespace

PomodoroTimer::PomodoroTimer(QObject* parent)
    : Host::Component(parent) {}

Ui::TextField* PomodoroTimer::TaskField() const {
    return Ui::TextField::OnItem(taskInput);
}

// The list has three entries in the order hours, minutes, seconds, and a missing field stays in it
// as null. StartTimer and ValidateTimeInput index by that order, so nulls must not be dropped
// here.
QList<Ui::TextField*> PomodoroTimer::TimeFields() const {
    return {Ui::TextField::OnItem(hoursInput), Ui::TextField::OnItem(minutesInput),
            Ui::TextField::OnItem(secondsInput)};
}

// An object that can hold songs itself is used directly; a plain MusicPlayer is wrapped in the
// member `playerSongs`, so the returned pointer belongs to the timer or the scene and is not to be
// deleted. The lookup is made anew at each call and follows a changed `backgroundMusic`. Null
// means there is nothing to hold.
HeldSongs* PomodoroTimer::Songs() {
    if (auto* songs = dynamic_cast<HeldSongs*>(backgroundMusic.data()))
        return songs;
    playerSongs.player = qobject_cast<MusicPlayer*>(backgroundMusic);
    return playerSongs.player ? &playerSongs : nullptr;
}

void PomodoroTimer::Start() {
    // The scene may begin with the panel shown while the flag begins as false. Without this step
    // the first toggle would open an open panel instead of closing it.
    if (timerPanel && timerPanel->IsActiveSelf() != isPanelVisible) {
        isPanelVisible = timerPanel->IsActiveSelf();
        qCInfo(lcApp).noquote() << QStringLiteral("[PomodoroTimer] Start中同步面板状态: isPanelVisible = %1")
                                       .arg(isPanelVisible ? u"True" : u"False");
    }
    const std::pair<QObject*, const char*> required[] = {{stopButton, "stopButton 未分配！"},
                                                         {startButton, "startButton 未分配！"},
                                                         {resetButton, "resetButton 未分配！"},
                                                         {inputFieldsParent, "inputFieldsParent 未分配！"}};
    // A missing reference only gets a warning; the uses below test for null, so the timer goes on
    // without that part.
    for (const auto& [object, warning] : required)
        if (!object)
            qCWarning(lcApp).noquote() << QString::fromUtf8(warning);
    if (stopButton)
        stopButton->SetActive(false);
    if (startButton)
        startButton->SetInteractable(false);
    if (resetButton)
        resetButton->SetInteractable(false);
    if (inputFieldsParent)
        inputFieldsParent->SetActive(true);
    SetTimeLabelsShown(false);
    hasUserStartedTyping = false;

    // The tooltip's resting place is taken once, so that no stopped motion can move it.
    if (tooltipAlphaGroup && tooltipAlphaGroup->Item()) {
        tooltipRest = Ui::Rect::AnchoredPosition(tooltipAlphaGroup->Item());
        tooltipRestTaken = true;
        tooltipAlphaGroup->Set(0, false, false);
    }
    if (taskInput)
        taskInput->setProperty("placeholder", QStringLiteral("要做什么呢？"));
    BindInputs();

    // The chat is kept as a component rather than by its interface, so that the QPointer turns
    // null when the chat is destroyed. NotifyAIAboutTask casts it back.
    chatWindow = dynamic_cast<Host::Component*>(DeepSeek::FindChat<DeepSeek::FocusChat>(Host(), chatWindow));
    if (!chatWindow)
        qCWarning(lcApp) << "未找到DeepSeekChatWindow组件！";
    if (!petAnimator) {
        petAnimator = Host()->FindObjectOfType<Host::Animator>();
        if (petAnimator)
            qCInfo(lcApp) << "已自动找到Pet Animator组件";
    }
    qCInfo(lcApp) << "PomodoroTimer 初始化完成";
}

// Listeners set on these buttons by others are dropped. Qt cannot apply UniqueConnection to a
// lambda, so a second call would connect each time field twice; Start is the one caller.
void PomodoroTimer::BindInputs() {
    if (startButton) {
        startButton->RemoveAllListeners();
        startButton->AddListener(this, [this] { OnStartButtonClick(); });
    }
    if (resetButton) {
        resetButton->RemoveAllListeners();
        resetButton->AddListener(this, [this] { ResetTimer(); });
    }
    if (closeButton) {
        closeButton->RemoveAllListeners();
        closeButton->AddListener(this, [this] { ClosePanelCompletely(); });
    }
    if (Ui::TextField* task = TaskField())
        connect(task, &Ui::TextField::valueChanged, this, &PomodoroTimer::CheckInputs, Qt::UniqueConnection);
    for (Ui::TextField* field : TimeFields()) {
        if (!field)
            continue;
        // The filter compares an edit with the text before it, so the text already standing in the
        // field is the first one to remember.
        lastTimeTexts[field] = field->Text();
        // Every edit goes through the filter, typed, committed or pasted alike.
        connect(field, &Ui::TextField::valueChanged, this, [this, field](const QString& text) {
            const QString filtered = TimeInput::Filter(lastTimeTexts.value(field), text, timeInputMaxLength);
            lastTimeTexts[field] = filtered;
            if (filtered != text) {
                // The caret is read before the text is replaced and kept inside the shorter one:
                // if "123" comes back as "12", a caret at 3 moves to 2.
                const int caret = std::min(field->CaretPosition(), int(filtered.size()));
                // A notifying change would enter this handler again from within itself.
                field->SetTextWithoutNotify(filtered);
                field->SetCaretPosition(caret);
            }
            // Comes after the correction, so the checks read the filtered text and not the raw
            // edit.
            CheckInputs();
        });
    }
}

void PomodoroTimer::SetTimeLabelsShown(bool shown) {
    for (Ui::Label* label : {hoursText.data(), minutesText.data(), secondsText.data()})
        if (label)
            label->setVisible(shown);
}

// Both flags are set before the signal, so its listeners see them agree. Values that belong to the
// same change, such as `currentTime` at a start, must be set before the call to be seen with it.
void PomodoroTimer::SetRunning(bool running) {
    isRunning = running;
    isPaused = false;
    Q_EMIT stateChanged();
}

// An empty result means the time is acceptable; otherwise it is the message for the tooltip.
QString PomodoroTimer::ValidateTimeInput() const {
    if (!hoursInput || !minutesInput || !secondsInput)
        return QStringLiteral("输入框未初始化");
    const auto fields = TimeFields();
    return TimeInput::Validate(TimeInput::Parse(fields[0] ? fields[0]->Text() : QString()),
                               TimeInput::Parse(fields[1] ? fields[1]->Text() : QString()),
                               TimeInput::Parse(fields[2] ? fields[2]->Text() : QString()));
}

// Runs after every edit and shows one complaint at a time: first the missing task, then the
// missing time, then a time that does not validate. With a task and no time, the tooltip asks for
// the time, start is off and reset is on.
void PomodoroTimer::CheckInputs() {
    Ui::TextField* task = TaskField();
    const auto fields = TimeFields();
    if (!task || fields.contains(nullptr)) {
        qCWarning(lcApp) << "输入框组件未完全初始化！";
        return;
    }
    const bool noTask = task->Text().isEmpty();
    const bool anyTime =
        std::any_of(fields.begin(), fields.end(), [](Ui::TextField* f) { return !f->Text().isEmpty(); });
    const QString problem = ValidateTimeInput();
    // Once set, this stays set while the fields are emptied by hand, so a user who typed and
    // deleted is still asked for a task, whereas an untouched form shows no complaint.
    if (!hasUserStartedTyping && (!noTask || anyTime))
        hasUserStartedTyping = true;
    if (!hasUserStartedTyping)
        HideTooltip();
    else if (noTask)
        ShowTooltip(QStringLiteral("请输入任务名称"));
    else if (!anyTime)
        ShowTooltip(QStringLiteral("请设置时间"));
    else if (problem.isEmpty())
        HideTooltip();
    else
        ShowTooltip(problem);
    if (startButton)
        startButton->SetInteractable(!noTask && anyTime && problem.isEmpty());
    if (resetButton)
        resetButton->SetInteractable(!noTask || anyTime);
}

void PomodoroTimer::OnStartButtonClick() {
    qCInfo(lcApp) << "OnStartButtonClick 被调用";
    StartTimer();
}

void PomodoroTimer::StartTimer() {
    // A second start would run two countdowns on the same `currentTime`.
    if (isRunning) {
        qCInfo(lcApp) << "计时已在进行中，忽略";
        return;
    }
    const auto fields = TimeFields();
    if (fields.contains(nullptr)) {
        qCCritical(lcApp) << "时间输入框未分配！";
        return;
    }
    const int hours = TimeInput::Parse(fields[0]->Text());
    const int minutes = TimeInput::Parse(fields[1]->Text());
    const int seconds = TimeInput::Parse(fields[2]->Text());
    // Minutes and seconds are not carried over: 0:75:00 is refused, not read as 1:15:00. Hours
    // have no upper limit here.
    if (hours < 0 || minutes < 0 || seconds < 0 || minutes >= 60 || seconds >= 60) {
        qCWarning(lcApp) << "Invalid time input!";
        ShowTooltip(QStringLiteral("时间输入无效，请检查"));
        return;
    }
    if (hours == 0 && minutes == 0 && seconds == 0) {
        qCWarning(lcApp) << "Please input a valid time!";
        ShowTooltip(QStringLiteral("请设置时间"));
        return;
    }
    Ui::TextField* task = TaskField();
    // Must be set before ShowRunningLine and the start notice, which both use it. An empty task
    // does not stop the start here; only the button's state in CheckInputs asks for one.
    currentTask = task ? task->Text() : QString();
    if (taskBarParent)
        taskBarParent->SetActive(false);
    ShowRunningLine();
    // 1 hour, 2 minutes and 3 seconds give 3600 + 120 + 3 = 3723. Both times are set before
    // SetRunning signals the change and before the countdown reads them.
    currentTime = hours * 3600 + minutes * 60 + seconds;
    startedTime = currentTime;
    SetRunning(true);
    countdownSequence = StartSequence(Countdown());
    // EndTimer reads this to decide on reopening. Closing through the toggle clears it, and
    // opening during the run sets it.
    wasPanelOpenBeforeTimerStart = isPanelVisible;
    qCInfo(lcApp).noquote() << QStringLiteral("计时开始，记录面板状态: wasPanelOpenBeforeTimerStart = %1")
                                   .arg(wasPanelOpenBeforeTimerStart ? u"True" : u"False");
    if (costumeButton)
        costumeButton->SetInteractable(false);
    if (resetButton)
        resetButton->SetInteractable(false);
    if (inputFieldsParent)
        inputFieldsParent->SetActive(false);
    SetTimeLabelsShown(true);
    if (startButton)
        startButton->SetActive(false);
    songHold.Take(Songs());
    if (enableAITaskNotification)
        NotifyAIAboutTask(currentTask, Notice::Start);
    StartSupervisionAnimation();
    if (isPanelVisible) {
        StopSequence(panelFadeSequence);
        panelFadeSequence = StartSequence(DelayedPanelFadeOut());
    }
    // The task goes in last: chained `arg` calls fill the lowest marker left, so a task containing
    // "%2" put in earlier would swallow one of the numbers.
    qCInfo(lcApp).noquote() << QStringLiteral("计时开始：%1小时%2分%3秒，任务：%4")
                                   .arg(hours)
                                   .arg(minutes)
                                   .arg(seconds)
                                   .arg(currentTask);
}

void PomodoroTimer::ShowRunningLine() {
    if (!taskDisplayText)
        return;
    taskDisplayText->SetText(TASK_LINE.arg(currentTask)); // plain text: the task is the user's words
    taskDisplayText->setVisible(true);
}

// The second is taken off before the wait, so a start with 3 shows 2, 1 and 0 for one second each
// and ends after three full seconds.
Host::Sequence PomodoroTimer::Countdown() {
    qCInfo(lcApp) << "计时协程开始";
    while (currentTime > 0) {
        --currentTime;
        UpdateTimerDisplay();
        Q_EMIT stateChanged();
        co_await Host::Seconds{1};
    }
    // The sequence is about to finish by itself, and a handle of 0 is how
    // UpdatePanelForRunningState knows that no countdown is live.
    countdownSequence = 0;
    EndTimer();
}

// 3723 gives 3723 / 3600 = 1 hour, 62 % 60 = 2 minutes and 3723 % 60 = 3 seconds.
void PomodoroTimer::UpdateTimerDisplay() {
    const int hours = currentTime / 3600, minutes = currentTime / 60 % 60, seconds = currentTime % 60;
    if (hoursText)
        hoursText->SetText(TimeInput::TwoDigits(hours));
    if (minutesText)
        minutesText->SetText(TimeInput::TwoDigits(minutes));
    if (secondsText)
        secondsText->SetText(TimeInput::TwoDigits(seconds));
}

void PomodoroTimer::EmptyFields() {
    if (Ui::TextField* task = TaskField())
        task->SetText(QString());
    for (Ui::TextField* field : TimeFields())
        if (field) {
            // Cleared before the field, because SetText may notify and the filter would then
            // compare with the old text.
            lastTimeTexts[field] = QString();
            field->SetText(QString());
        }
}

void PomodoroTimer::EndTimer() {
    qCInfo(lcApp).noquote() << QStringLiteral("完成任务：") + currentTask;
    // The notice needs the task's name, so it comes before `currentTask` is cleared.
    if (enableAITaskNotification)
        NotifyAIAboutTask(currentTask, Notice::End);
    SetRunning(false);
    StopSupervisionAnimation();
    EnsureIdleState();
    if (startButton)
        startButton->SetActive(true);
    if (stopButton)
        stopButton->SetActive(false);
    currentTask.clear();
    EmptyFields();
    if (inputFieldsParent)
        inputFieldsParent->SetActive(true);
    SetTimeLabelsShown(false);
    if (taskBarParent)
        taskBarParent->SetActive(true);
    if (taskDisplayText)
        taskDisplayText->setVisible(false);
    // Pairs with the Take made at the start or when the panel was opened during the run.
    songHold.Let(Songs());
    if (costumeButton)
        costumeButton->SetInteractable(true);
    if (resetButton)
        resetButton->SetInteractable(true);
    ShowCompletedTooltip();
    if (playCompleteSound)
        if (auto* sound = Host()->FindObjectOfType<DeepSeek::SoundManager>())
            sound->Play_PomodoroComplete();
    HideTooltip();
    if (wasPanelOpenBeforeTimerStart) {
        qCInfo(lcApp) << "计时结束，计时开始前面板是打开的，自动打开面板";
        StopSequence(panelFadeSequence);
        isPanelVisible = true;
        PanelFadeIn();
    } else {
        qCInfo(lcApp) << "计时结束，计时开始前面板是关闭的，不自动打开面板";
    }
    wasPanelOpenBeforeTimerStart = false;
    qCInfo(lcApp) << "计时完成";
    // SetRunning signalled while `currentTask` was still set; this second signal lets bindings
    // read the cleared task.
    Q_EMIT stateChanged();
}

// Also ends a live countdown, without the end notice or the completion sound. The sequence is
// stopped first, so that it cannot tick or reach EndTimer afterwards.
void PomodoroTimer::ResetTimer() {
    qCInfo(lcApp) << "ResetTimer 被调用";
    StopSequence(countdownSequence);
    StopSupervisionAnimation();
    EnsureIdleState();
    SetRunning(false);
    currentTime = 0;
    UpdateTimerDisplay();
    EmptyFields();
    currentTask.clear();
    hasUserStartedTyping = false;
    if (inputFieldsParent)
        inputFieldsParent->SetActive(true);
    SetTimeLabelsShown(false);
    if (taskBarParent)
        taskBarParent->SetActive(true);
    if (taskDisplayText)
        taskDisplayText->setVisible(false);
    // Comes after EmptyFields, whose edits can run CheckInputs and change the same buttons; this
    // has the last word.
    ShowIdleButtons();
    if (costumeButton)
        costumeButton->SetInteractable(true);
    HideTooltip();
    qCInfo(lcApp) << "计时器已重置";
}

void PomodoroTimer::ShowIdleButtons() {
    if (resetButton)
        resetButton->SetInteractable(false);
    if (startButton) {
        startButton->SetActive(true);
        startButton->SetInteractable(false);
    }
    if (stopButton)
        stopButton->SetActive(false);
    // Both resets let the songs go through here. Opening the idle panel gets here too, with no
    // countdown running.
    songHold.Let(Songs());
}

void PomodoroTimer::NotifyAIAboutTask(const QString& task, Notice notice) {
    // The stored window may be gone or may not be a chat of this kind. Then the scene is searched
    // again and the result is kept for the next notice; if that fails too, the event is not raised
    // either.
    auto* chat = dynamic_cast<DeepSeek::FocusChat*>(chatWindow.data());
    if (!chat) {
        qCWarning(lcApp) << "未设置DeepSeekChatWindow引用，无法通知AI！";
        chat = DeepSeek::FindChat<DeepSeek::FocusChat>(Host());
        chatWindow = dynamic_cast<Host::Component*>(chat);
        if (!chat) {
            qCWarning(lcApp) << "场景中未找到DeepSeekChatWindow组件！";
            return;
        }
    }
    const bool end = notice == Notice::End;
    // The task is joined in with + rather than `arg`, so percent signs in the user's words stay as
    // typed.
    const QString message =
        end ? QStringLiteral("系统消息：用户已经完成了「") + task +
                  QStringLiteral("」。请以你的方式对此作出回应，可以是称赞、调侃或其他符合你性格的表达。"
                                 "记住保持你自己的说话风格，用一句简短的话表达完整意思。")
            : QStringLiteral("系统消息：用户开始专注于「") + task +
                  QStringLiteral("」了。请你以自己的性格特点来回应这个情况，可以是监督、鼓励，"
                                 "或是以你觉得合适的方式与用户互动，但一定要起到监督与激励用户的作用，"
                                 "不要说一些与任务无关的话。在接下来的对话中，请记住用户正在做这件事，"
                                 "适时表达你的关注。请保持你原有的性格特点，不要刻意改变说话方式。"
                                 "注意：请保持回复简洁，一句话表达完整意思，符合即时对话的特点。");
    // The chat has the new state before the event's handlers run.
    chat->SetPomodoroState(message, end);
    OnPomodoroStateChangedEvent.Raise(message, end);
}
