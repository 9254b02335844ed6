/*
 * Runs the focus timer in its loaded scene under a stepped engine clock and checks the countdown,
 * panel, songs, tooltip, toast and pet. SetUp connects the timer to a fake chat and fake songs and
 * logs its state events as text. Most tests call StartCountdown, move time on with engine.Step and
 * then read the scene or those logs. The steps add up to positions on the countdown, so changing
 * one shifts the checks after it.
 */
#include "focus/PomodoroTimer.h"
#include "UiFixture.h"
#include "chat/FocusChat.h"
#include "focus/PomodoroUIButton.h"
#include "host/Animator.h"
#include "ui/Rect.h"
#include "ui/TextField.h"

// GoogleTest finds PrintTo through the namespace of the argument type, so these overloads must sit
// in Qt's own, which these macros open when Qt is built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << list.join(QStringLiteral(" | ")).toStdString();
}
QT_END_NAMESPACE

namespace {

/// The chat window as the timer sees it: the notices it was given.
class FakeChat : public Host::Component, public DeepSeek::FocusChat {
public:
    void SetPomodoroState(const QString& message, bool shouldRespond) override {
        // Twelve characters are enough to tell the messages apart: the end notice checked below,
        // "系统消息：用户已经完成了", is exactly twelve long.
        notices << (shouldRespond ? QStringLiteral("end:") : QStringLiteral("start:")) + message.left(12);
    }
    QStringList notices;
};

/// The music player's songs: playing or paused by the user, held by the timer.
class FakeSongs : public QObject, public HeldSongs {
public:
    // Held songs report that they are not playing, while playing keeps the user's own choice. A
    // release therefore brings back what was there before the hold.
    bool IsPlaying() const override { return playing && !held; }
    void Hold() override {
        held = true;
        calls << QStringLiteral("hold");
    }
    void Release() override {
        held = false;
        calls << QStringLiteral("release");
    }
    bool playing = false, held = false;
    // Logs each call, even one that changes nothing, so that a second hold or a stray release
    // shows up.
    QStringList calls;
};

class FocusTimer : public UiTest::Fixture {
protected:
    void SetUp() override {
        LoadFile(QStringLiteral(FOCUS_SCENE));
        timer = Find<PomodoroTimer>("timer");
        timer->chatWindow = &chat;
        timer->backgroundMusic = &songs;
        timer->OnPomodoroStateChangedEvent.Subscribe(&chat, [this](const QString&, bool completed) {
            // The running flag is read inside the event, so the log also fixes the order: the end
            // event comes while the timer still counts as running.
            events << QStringLiteral("%1 running=%2")
                          .arg(completed ? "end" : "start")
                          .arg(timer->IsTimerRunning());
        });
        Ticks(1);
    }
    Ui::TextField* Field(const char* name) { return Ui::TextField::OnItem(Find<QQuickItem>(name)); }
    /// Types a task and a duration the way the fields receive them.
    void Enter(const QString& task, const QString& h, const QString& m, const QString& s) {
        // All four fields are set, so an empty argument also clears what an earlier run left
        // behind.
        Field("task")->SetText(task);
        Field("hours")->SetText(h);
        Field("minutes")->SetText(m);
        Field("seconds")->SetText(s);
    }
    void StartCountdown(int seconds) {
        Enter(QStringLiteral("写报告"), QString(), QString(), QString::number(seconds));
        Press("start");
    }
    /// A press of a panel button: it must be usable (the panel's own group aside).
    void Press(const char* name) {
        auto* button = Find<Ui::Button>(name);
        // Checks the button's own flags and then calls the timer's handler directly, so a
        // countdown can start while the panel is closed. The name selects the handler; one other
        // than start or close is only checked.
        ASSERT_TRUE(button->IsActiveSelf() && button->Interactable()) << name;
        if (QByteArray(name) == "start")
            timer->OnStartButtonClick();
        else if (QByteArray(name) == "close")
            timer->ClosePanelCompletely();
    }
    // Joins hours, minutes and seconds into six digits, so 24:59:59 reads as 245959.
    QString Shown() {
        return Find<Ui::Label>("h")->text() + Find<Ui::Label>("m")->text() + Find<Ui::Label>("s")->text();
    }
    PomodoroTimer* timer = nullptr;
    FakeChat chat;
    FakeSongs songs;
    QStringList events;
};

TEST_F(FocusTimer, CountdownEndsOnceExactlyItsSecondsAfterTheStart) {
    Enter(QStringLiteral("写报告"), QStringLiteral("25"), QString(), QString());
    Press("start");
    EXPECT_EQ(Shown(), QStringLiteral("245959")); // whole hours, at once
    timer->ResetTimer(); // not reachable by the user while running; here it clears the way
    StartCountdown(12);
    EXPECT_EQ(timer->StartedTime(), 12);
    engine.Step(6);
    timer->ToggleTimerPanel(); // an open during the run starts no second countdown
    engine.Step(5.9);
    EXPECT_TRUE(timer->IsTimerRunning());
    EXPECT_EQ(Shown(), QStringLiteral("000000"));
    engine.Step(0.2);
    EXPECT_FALSE(timer->IsTimerRunning());
    engine.Step(20);
    EXPECT_EQ(events, QStringList({"start running=1", "start running=1", "end running=1"}));
    EXPECT_EQ(chat.notices.size(), 3);
    EXPECT_TRUE(chat.notices.last().startsWith(QStringLiteral("end:系统消息：用户已经完成了")));
    EXPECT_EQ(Field("task")->Text(), QString());
    EXPECT_EQ(Field("seconds")->Text(), QString());
    EXPECT_EQ(timer->CurrentTask(), QString());
}

TEST_F(FocusTimer, ButtonsWhileRunningAndAfterTheEnd) {
    StartCountdown(10);
    EXPECT_FALSE(Find<Ui::Button>("wardrobeButton")->IsInteractable());
    // Interactable() reads the button's own flag, without the group of its panel, which is closed
    // here. IsInteractable() takes the group into account as well.
    EXPECT_FALSE(Find<Ui::Button>("reset")->Interactable());
    EXPECT_FALSE(Find<Ui::Button>("start")->IsActiveSelf());
    EXPECT_EQ(timer->CurrentTask(), QStringLiteral("写报告"));
    engine.Step(10.1);
    EXPECT_TRUE(Find<Ui::Button>("wardrobeButton")->IsInteractable());
    EXPECT_TRUE(Find<Ui::Button>("reset")->Interactable()); // even with empty fields
    EXPECT_FALSE(Find<Ui::Button>("stop")->IsActiveSelf());
}

// The task name goes into the label unchanged: tags are not interpreted and a thousand characters
// are not cut.
TEST_F(FocusTimer, TaskLineShowsMarkupAsTyped) {
    const QString task = QStringLiteral("<b>粗</b><img src=x>") + QString(1000, QChar(u'字'));
    Enter(task, QString(), QString(), QStringLiteral("30"));
    Press("start");
    auto* line = Find<Ui::Label>("line");
    EXPECT_FALSE(line->IsRich());
    EXPECT_EQ(line->text(), QStringLiteral("距离") + task + QStringLiteral("结束还有"));
}

TEST_F(FocusTimer, ValidationShowsInTheTooltipOnlyOnceTheUserTyped) {
    auto* tip = Find<Ui::Label>("tipText");
    timer->CheckInputs();
    EXPECT_EQ(tip->text(), QString());
    Field("seconds")->SetText(QStringLiteral("9"));
    // The missing task name is reported before the duration, although 9 seconds is too short as
    // well.
    EXPECT_EQ(tip->text(), QStringLiteral("请输入任务名称"));
    Field("task")->SetText(QStringLiteral("读书"));
    EXPECT_EQ(tip->text(), QStringLiteral("计时需大于10秒"));
    EXPECT_FALSE(Find<Ui::Button>("start")->IsInteractable());
    Field("minutes")->SetText(QStringLiteral("6a0")); // a paste: the letter goes, "60" stays
    EXPECT_EQ(Field("minutes")->Text(), QStringLiteral("60"));
    EXPECT_EQ(tip->text(), QStringLiteral("分钟数不能大于59"));
    // A full-width digit is dropped. QChar::isDigit would accept it, so the filter has to look for
    // ASCII digits.
    Field("minutes")->SetText(QStringLiteral("５"));
    EXPECT_EQ(Field("minutes")->Text(), QString());
}

// A panel closed through ClosePanelCompletely comes back when the countdown ends: 2 + 1 + 7.1 =
// 10.1 s, just past the end. One closed with ToggleTimerPanel stays closed. The single-second
// steps let the close fade finish, as the panel object stays active until then.
TEST_F(FocusTimer, CloseButtonCloseReopensAtTheEndAndToggleCloseDoesNot) {
    timer->ToggleTimerPanel();
    StartCountdown(10);
    engine.Step(2);
    EXPECT_TRUE(
        Find<Host::SceneObject>("timerPanel")->IsActiveSelf()); // started from the open panel: it stays
    timer->ClosePanelCompletely();
    engine.Step(1);
    EXPECT_FALSE(Find<Host::SceneObject>("timerPanel")->IsActiveSelf());
    engine.Step(7.1);
    EXPECT_TRUE(Find<Host::SceneObject>("timerPanel")->IsActiveSelf());
    EXPECT_TRUE(timer->IsPanelVisible());

    timer->ToggleTimerPanel(); // closes
    engine.Step(1);
    timer->ToggleTimerPanel();
    StartCountdown(10);
    timer->ToggleTimerPanel(); // the user's own close: no reopening
    engine.Step(11);
    EXPECT_FALSE(Find<Host::SceneObject>("timerPanel")->IsActiveSelf());
    EXPECT_FALSE(timer->IsPanelVisible());
}

// Here the panel is opened by its own control and not by ToggleTimerPanel, and closing it with the
// close button brings no reopening at the end, 11 s after the start.
TEST_F(FocusTimer, OpenButtonAlonePanelIsNotReopenedAndButtonFollowsThePanel) {
    auto* open = Find<Ui::Button>("openButton");
    auto* control = Find<PomodoroUIButton>("openControl");
    control->OnOpenButtonClick();
    // Gives the control a frame to notice the open panel and disable its button.
    Ticks(1);
    EXPECT_TRUE(Find<Host::SceneObject>("timerPanel")->IsActiveSelf());
    EXPECT_FALSE(open->IsInteractable());
    StartCountdown(10);
    Find<Ui::Button>("close")->Click(); // the panel shows: a real click
    engine.Step(1);
    EXPECT_FALSE(Find<Host::SceneObject>("timerPanel")->IsActiveSelf());
    EXPECT_TRUE(open->IsInteractable()); // within a frame of the close fade's end
    engine.Step(10);
    EXPECT_FALSE(Find<Host::SceneObject>("timerPanel")->IsActiveSelf());
}

TEST_F(FocusTimer, SongsArePausedOnlyWhenPlayingAndGoOnAfterTheEnd) {
    timer->ToggleTimerPanel(); // an idle open releases nothing it did not hold
    // The songs are not playing in this first run, so neither hold nor release may be called, even
    // at the end.
    StartCountdown(10);
    engine.Step(11);
    EXPECT_TRUE(songs.calls.isEmpty()); // the user had paused them: they stay paused
    songs.playing = true;
    StartCountdown(10);
    EXPECT_TRUE(songs.held);
    timer->ToggleTimerPanel();
    timer->ToggleTimerPanel(); // an open during the run holds nothing twice
    engine.Step(11);
    EXPECT_EQ(songs.calls, QStringList({"hold", "release"}));
    EXPECT_FALSE(songs.held);
}

// Messages alternate every step and the wait runs through 1, 2 and 3 ticks, so the twelve rounds
// cover each pairing twice. An animation that started from wherever the tooltip stood when cut
// short would drift a little each time, so the final position must equal the rest exactly.
TEST_F(FocusTimer, TooltipComesBackToItsRestAfterManyMessages) {
    auto* tip = Find<QQuickItem>("tip");
    const QPointF rest = Ui::Rect::AnchoredPosition(tip);
    Field("task")->SetText(QStringLiteral("读书"));
    for (int i = 0; i < 12; ++i) {
        Field("seconds")->SetText(i % 2 ? QStringLiteral("5") : QString()); // alternating messages
        Ticks(i % 3 + 1);                                                   // cut short at different moments
    }
    // With a task and 30 seconds the input is valid, so there is no message left and the tooltip
    // fades out.
    Field("seconds")->SetText(QStringLiteral("30"));
    engine.Step(1);
    EXPECT_EQ(Ui::Rect::AnchoredPosition(tip), rest);
    EXPECT_EQ(tip->opacity(), 0.0);
}

TEST_F(FocusTimer, ToastDropsInAtTheSamePlaceAfterTwoCountdowns) {
    auto* toast = Find<QQuickItem>("toast");
    QList<QPointF> held;
    for (int run = 0; run < 2; ++run) {
        StartCountdown(10);
        engine.Step(11.5); // the end at 10 s, a fade of 0.5 s, then held
        held << Ui::Rect::AnchoredPosition(toast);
        EXPECT_NEAR(toast->opacity(), 1.0, 1e-6);
        // Takes the toast past its hold, so the second run has to bring it in anew. Both positions
        // must match exactly; a drop measured from the last position would move it.
        engine.Step(3);
    }
    EXPECT_EQ(held[0], held[1]);
}

TEST_F(FocusTimer, BrimmoSupervisesThenStretchesBackToIdleASecondAfterTheEnd) {
    auto* pet = Find<Host::Animator>("pet");
    StartCountdown(10);
    engine.Step(1);
    EXPECT_TRUE(pet->GetBool(QStringLiteral("Supervision")));
    EXPECT_EQ(pet->GetCurrentStateInfo(0).name, QStringLiteral("supervising"));
    // Now 10.05 s after the start. The flag falls at once, but the animator passes through
    // ExitSupervision and reaches idle only by 11.05 s.
    engine.Step(9.05); // just past the end
    EXPECT_FALSE(pet->GetBool(QStringLiteral("Supervision")));
    EXPECT_EQ(pet->GetCurrentStateInfo(0).name, QStringLiteral("ExitSupervision"));
    engine.Step(1);
    EXPECT_EQ(pet->GetCurrentStateInfo(0).name, QStringLiteral("idle"));
}

TEST_F(FocusTimer, NoNoticesAndNoEventsWhenSwitchedOff) {
    // Must be set before the start, because the switch silences the start notice and event as well
    // as those at the end.
    timer->enableAITaskNotification = false;
    StartCountdown(10);
    engine.Step(11);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(chat.notices.isEmpty());
    EXPECT_TRUE(Find<Host::SceneObject>("toast")->IsActiveSelf()); // the toast still comes
}

} // namespace
