#pragma once
#include "focus/HeldSongs.h"
#include "focus/PlayerSongs.h"
#include "host/Animator.h"
#include "host/Component.h"
#include "host/Event.h"
#include "host/SceneObject.h"
#include "ui/Button.h"
#include "ui/GroupAlpha.h"
#include "ui/Label.h"
#include "ui/TooltipPlayer.h"
#include <QPointF>
#include <QPointer>
#include <QStringList>

namespace DeepSeek {
class FocusChat;
}
namespace Ui {
class TextField;
}

/// The focus timer: the user names a task and a duration of hours, minutes and seconds, and
/// the panel counts it down once a second of scaled time. A started countdown always runs to
/// its end, exactly the set number of seconds later; closing the panel never stops it. While
/// it runs Brimmo supervises, the wardrobe button and reset are out of use, the songs are
/// held (only when they were playing) and the chat knows the task. At the end the chat is
/// told and answers, the toast "计时结束" and the completion sound come, Brimmo stretches back
/// to idle and the fields are empty again. Nothing is stored.
///
/// The timer's own idea of whether its panel shows (`isPanelVisible`) follows only its own
/// panel operations; a panel opened by the open button alone counts as hidden, so the end
/// does not reopen it. The component must not sit on the panel, whose activity ends sequences.
class PomodoroTimer : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Host::SceneObject* timerPanel MEMBER timerPanel NOTIFY referencesChanged)
    Q_PROPERTY(Host::SceneObject* inputFieldsParent MEMBER inputFieldsParent NOTIFY referencesChanged)
    Q_PROPERTY(Host::SceneObject* taskBarParent MEMBER taskBarParent NOTIFY referencesChanged)
    Q_PROPERTY(QQuickItem* taskInput MEMBER taskInput NOTIFY referencesChanged)
    Q_PROPERTY(QQuickItem* hoursInput MEMBER hoursInput NOTIFY referencesChanged)
    Q_PROPERTY(QQuickItem* minutesInput MEMBER minutesInput NOTIFY referencesChanged)
    Q_PROPERTY(QQuickItem* secondsInput MEMBER secondsInput NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Label* hoursText MEMBER hoursText NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Label* minutesText MEMBER minutesText NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Label* secondsText MEMBER secondsText NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Label* taskDisplayText MEMBER taskDisplayText NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Button* startButton MEMBER startButton NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Button* stopButton MEMBER stopButton NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Button* resetButton MEMBER resetButton NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Button* closeButton MEMBER closeButton NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Button* costumeButton MEMBER costumeButton NOTIFY referencesChanged)
    /// The music player (or any songs that can be held); its songs wait while a countdown runs.
    Q_PROPERTY(QObject* backgroundMusic MEMBER backgroundMusic NOTIFY referencesChanged)
    Q_PROPERTY(bool playCompleteSound MEMBER playCompleteSound NOTIFY settingsChanged)
    Q_PROPERTY(Ui::GroupAlpha* tooltipAlphaGroup MEMBER tooltipAlphaGroup NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Label* tooltipText MEMBER tooltipText NOTIFY referencesChanged)
    Q_PROPERTY(double tooltipFadeDuration MEMBER tooltipFadeDuration NOTIFY settingsChanged)
    Q_PROPERTY(double tooltipMoveDistance MEMBER tooltipMoveDistance NOTIFY settingsChanged)
    Q_PROPERTY(Ui::TooltipPlayer* completedTooltip MEMBER completedTooltip NOTIFY referencesChanged)
    Q_PROPERTY(double completedTooltipFadeDuration MEMBER completedTooltipFadeDuration NOTIFY settingsChanged)
    Q_PROPERTY(double completedTooltipMoveDistance MEMBER completedTooltipMoveDistance NOTIFY settingsChanged)
    Q_PROPERTY(
        double completedTooltipDisplayDuration MEMBER completedTooltipDisplayDuration NOTIFY settingsChanged)
    Q_PROPERTY(int timeInputMaxLength MEMBER timeInputMaxLength NOTIFY settingsChanged)
    Q_PROPERTY(Host::Component* chatWindow MEMBER chatWindow NOTIFY referencesChanged)
    Q_PROPERTY(bool enableAITaskNotification MEMBER enableAITaskNotification NOTIFY settingsChanged)
    Q_PROPERTY(double panelFadeDuration MEMBER panelFadeDuration NOTIFY settingsChanged)
    Q_PROPERTY(Ui::GroupAlpha* timerPanelAlphaGroup MEMBER timerPanelAlphaGroup NOTIFY referencesChanged)
    Q_PROPERTY(Host::Animator* petAnimator MEMBER petAnimator NOTIFY referencesChanged)
    Q_PROPERTY(QString supervisionBool MEMBER supervisionBool NOTIFY settingsChanged)
    Q_PROPERTY(QString idleAnimation MEMBER idleAnimation NOTIFY settingsChanged)
    Q_PROPERTY(QString exitSupervisionState MEMBER exitSupervisionState NOTIFY settingsChanged)
    Q_PROPERTY(QStringList randomAnimBools MEMBER randomAnimBools NOTIFY settingsChanged)
    Q_PROPERTY(QList<double> randomAnimDurations MEMBER randomAnimDurations NOTIFY settingsChanged)
    Q_PROPERTY(double randomAnimInterval MEMBER randomAnimInterval NOTIFY settingsChanged)
    Q_PROPERTY(double exitSupervisionAnimDuration MEMBER exitSupervisionAnimDuration NOTIFY settingsChanged)
    Q_PROPERTY(int currentTime READ CurrentTime NOTIFY stateChanged)
    Q_PROPERTY(bool isRunning READ IsRunning NOTIFY stateChanged)
    Q_PROPERTY(QString currentTask READ CurrentTask NOTIFY stateChanged)
    Q_PROPERTY(int startedTime READ StartedTime NOTIFY stateChanged)

public:
    /// Raised with the start notice and false right after a start, and with the end notice
    /// and true at the end (`IsTimerRunning` is still true then); only while the chat notices
    /// are on and a chat window exists. Handlers run synchronously.
    using PomodoroStateChangedHandler = std::function<void(const QString& message, bool isCompleted)>;
    Host::Event<QString, bool> OnPomodoroStateChangedEvent;

    explicit PomodoroTimer(QObject* parent = nullptr);

    Q_INVOKABLE void ToggleTimerPanel();
    Q_INVOKABLE void OpenPanel();
    Q_INVOKABLE void ClosePanelDirect();
    Q_INVOKABLE void ClosePanelCompletely();
    Q_INVOKABLE void OnStartButtonClick();
    Q_INVOKABLE void ResetTimer();
    bool IsPanelVisible() const { return isPanelVisible; }
    bool IsTimerRunning() const { return isRunning; }
    void SetPetAnimator(Host::Animator* animator) { petAnimator = animator; }

    /// Remaining whole seconds; 0 when idle.
    int CurrentTime() const { return currentTime; }
    bool IsRunning() const { return isRunning; }
    /// The task of the running countdown, from its start until its end; "" otherwise.
    QString CurrentTask() const { return currentTask; }
    /// The whole seconds the running (or last) countdown was started with; 0 before any.
    int StartedTime() const { return startedTime; }
    /// Whether the toast or the input tooltip is fading; for the feedback's tests.
    bool IsTooltipShowing() const { return isTooltipShowing; }

    void StartTimer();
    void CheckInputs();
    void ShowTooltip(const QString& message);
    void HideTooltip();
    void ShowCompletedTooltip();
    void StartSupervisionAnimation();
    void StopSupervisionAnimation();
    void EnsureIdleState();
    void StartRandomAnimations();
    void StopRandomAnimations();

    void Start() override;

    QPointer<Host::SceneObject> timerPanel, inputFieldsParent, taskBarParent;
    QPointer<QQuickItem> taskInput, hoursInput, minutesInput, secondsInput;
    QPointer<Ui::Label> hoursText, minutesText, secondsText, taskDisplayText;
    QPointer<Ui::Button> startButton, stopButton, resetButton, closeButton, costumeButton;
    QPointer<QObject> backgroundMusic;
    bool playCompleteSound = true;
    QPointer<Ui::GroupAlpha> tooltipAlphaGroup;
    QPointer<Ui::Label> tooltipText;
    double tooltipFadeDuration = 0.3, tooltipMoveDistance = 50;
    QPointer<Ui::TooltipPlayer> completedTooltip;
    double completedTooltipFadeDuration = 0.5, completedTooltipMoveDistance = 30,
           completedTooltipDisplayDuration = 2;
    int timeInputMaxLength = 2;
    QPointer<Host::Component> chatWindow;
    bool enableAITaskNotification = true;
    double panelFadeDuration = 0.5;
    QPointer<Ui::GroupAlpha> timerPanelAlphaGroup;
    QPointer<Host::Animator> petAnimator;
    QString supervisionBool = QStringLiteral("Supervision");
    QString idleAnimation = QStringLiteral("idle");
    QString exitSupervisionState = QStringLiteral("ExitSupervision");
    QStringList randomAnimBools{QStringLiteral("RandomAnim1"), QStringLiteral("RandomAnim2")};
    QList<double> randomAnimDurations{8, 5};
    double randomAnimInterval = 60, exitSupervisionAnimDuration = 1;

Q_SIGNALS:
    void referencesChanged();
    void settingsChanged();
    void stateChanged();

private:
    enum class Notice { Start, End };
    QList<Ui::TextField*> TimeFields() const;
    Ui::TextField* TaskField() const;
    HeldSongs* Songs();
    void BindInputs();
    void SetTimeLabelsShown(bool shown);
    void ShowRunningLine();
    void UpdateTimerDisplay();
    void EmptyFields();
    void EndTimer();
    /// Start shown and not usable, reset not usable, stop hidden, and the songs let go.
    void ShowIdleButtons();
    void UpdatePanelForRunningState();
    void ResetTimerState();
    void ClosePanel(const char* log);
    void ClosePanelWithoutStopping();
    void NotifyAIAboutTask(const QString& task, Notice notice);
    void PanelFadeIn();
    void PanelFadeOut();
    void SetRunning(bool running);
    QString ValidateTimeInput() const;
    Host::Sequence Countdown();
    Host::Sequence DelayedPanelFadeOut();
    Host::Sequence FadePanel(double to, bool deactivateAtEnd);
    Host::Sequence TooltipFadeIn();
    Host::Sequence TooltipFadeOut();
    Host::Sequence TooltipReemphasis();
    Host::Sequence EnsureIdleStateRoutine();
    Host::Sequence RandomAnimationLoop();
    void PutTooltipAtRest();
    void SetTooltip(double alpha, QPointF offset = {});

    int currentTime = 0, startedTime = 0;
    bool isRunning = false, isPaused = false, isPanelVisible = false;
    Host::SequenceHandle countdownSequence = 0, tooltipSequence = 0, panelFadeSequence = 0,
                         idleRestoreSequence = 0, randomAnimSequence = 0;
    QString currentTask;
    bool isTooltipShowing = false, hasUserStartedTyping = false, wasPanelOpenBeforeTimerStart = false;
    bool isRandomAnimRunning = false;
    int lastRandomIndex = -1;
    QPointF tooltipRest;
    bool tooltipRestTaken = false;
    SongHold songHold;
    PlayerSongs playerSongs;                     // the music player given as `backgroundMusic`
    QMap<Ui::TextField*, QString> lastTimeTexts; // each time field's text after its filter
};
