/*
 * Bridges the concrete timer, music player and memo list to the narrow views that the rules read.
 * The Find functions pick a scene object, preferring the real component over one that merely
 * implements the view, and the Of functions turn such an object into a view. An object that
 * already is a view is returned as it stands; a real component gets an adapter, which the caller's
 * `adapter` slot owns. The adapters hold guarded pointers, so after their component is destroyed
 * they answer with idle values.
 */
#include "unlocks/UnlockSources.h"
#include "focus/PomodoroTimer.h"
#include "host/Engine.h"
#include "memo/MemoManager.h"
#include "music/MusicPlayer.h"

namespace Backpack {

namespace {

/// The real focus timer through the view the rules read.
class TimerAdapter final : public FocusTimerView {
public:
    explicit TimerAdapter(PomodoroTimer* timer)
        : timer(timer) {}
    bool IsTimerRunning() const override { return timer && timer->IsTimerRunning(); }
    double currentTime() const override { return timer ? timer->CurrentTime() : 0; }
    bool isRunning() const override { return timer && timer->IsRunning(); }
    QString currentTask() const override { return timer ? timer->CurrentTask() : QString(); }
    // The started length is passed on only during a run; at other times the rules see 0, whatever
    // the timer still holds.
    double setDuration() const override { return timer && timer->IsRunning() ? timer->StartedTime() : 0; }
    Host::Event<QString, bool>& StateChanged() override {
        return timer ? timer->OnPomodoroStateChangedEvent : none;
    }
    QPointer<PomodoroTimer> timer;
    // Stands in for the timer's event once the timer is gone, because StateChanged() must return a
    // reference to something that exists.
    Host::Event<QString, bool> none;
};

class MusicAdapter final : public WhiteNoiseView {
public:
    explicit MusicAdapter(MusicPlayer* player)
        : player(player) {}
    int white1Index() const override { return player ? player->white1Index() : 0; }
    int white2Index() const override { return player ? player->white2Index() : 0; }
    QPointer<MusicPlayer> player;
};

class MemoAdapter final : public MemoCountView {
public:
    explicit MemoAdapter(Memo::MemoManager* memos)
        : memos(memos) {}
    int GetCompletedTaskCount() const override { return memos ? memos->GetCompletedTaskCount() : 0; }
    QPointer<Memo::MemoManager> memos;
};

} // namespace

// The slot must outlive every use of the returned view and should be passed again on later calls,
// since an adapter is reused only from there.
FocusTimerView* FocusTimerOf(QObject* object, std::unique_ptr<FocusTimerView>& adapter) {
    // The view types are not QObjects, so this cross-cast needs dynamic_cast.
    if (auto* view = dynamic_cast<FocusTimerView*>(object))
        return view;
    auto* timer = qobject_cast<PomodoroTimer*>(object);
    if (!timer)
        return nullptr;
    // The unchecked cast relies on the slot being filled by this function alone; an adapter of
    // another class in it would be misread.
    auto* current = static_cast<TimerAdapter*>(adapter.get());
    // Replacing the adapter destroys the old one, so view pointers returned for an earlier timer
    // become invalid. For the same live timer the pointer stays the same.
    if (!current || current->timer != timer)
        adapter = std::make_unique<TimerAdapter>(timer);
    return adapter.get();
}

WhiteNoiseView* WhiteNoiseOf(QObject* object, std::unique_ptr<WhiteNoiseView>& adapter) {
    if (auto* view = dynamic_cast<WhiteNoiseView*>(object))
        return view;
    auto* player = qobject_cast<MusicPlayer*>(object);
    if (!player)
        return nullptr;
    // As with the timer, the slot may hold only a MusicAdapter.
    auto* current = static_cast<MusicAdapter*>(adapter.get());
    if (!current || current->player != player)
        adapter = std::make_unique<MusicAdapter>(player);
    return adapter.get();
}

MemoCountView* MemoCountOf(QObject* object, std::unique_ptr<MemoCountView>& adapter) {
    if (auto* view = dynamic_cast<MemoCountView*>(object))
        return view;
    auto* memos = qobject_cast<Memo::MemoManager*>(object);
    if (!memos)
        return nullptr;
    // Here the slot may hold only a MemoAdapter.
    auto* current = static_cast<MemoAdapter*>(adapter.get());
    if (!current || current->memos != memos)
        adapter = std::make_unique<MemoAdapter>(memos);
    return adapter.get();
}

QObject* FindFocusTimer(const Host::Engine* engine) {
    if (auto* timer = engine->FindObjectOfType<PomodoroTimer>())
        return timer;
    // FindObjectsOfType cannot be asked for a plain view class here, so each component is tested
    // by cast and the first match wins.
    for (Host::Component* c : engine->FindObjectsOfType<Host::Component>())
        if (dynamic_cast<FocusTimerView*>(c))
            return c;
    return nullptr;
}

QObject* FindWhiteNoise(const Host::Engine* engine) {
    if (auto* player = engine->FindObjectOfType<MusicPlayer>())
        return player;
    for (Host::Component* c : engine->FindObjectsOfType<Host::Component>())
        if (dynamic_cast<WhiteNoiseView*>(c))
            return c;
    return nullptr;
}

QObject* FindMemoList(const Host::Engine* engine) {
    // The memo list's object stays active while its panel is closed; look among all.
    if (auto* memos = engine->FindObjectOfType<Memo::MemoManager>(true))
        return memos;
    for (Host::Component* c : engine->FindObjectsOfType<Host::Component>())
        if (dynamic_cast<MemoCountView*>(c))
            return c;
    return nullptr;
}

} // namespace Backpack
