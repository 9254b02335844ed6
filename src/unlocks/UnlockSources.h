#pragma once
#include "host/Event.h"
#include <QString>
#include <memory>

// What the unlock rules read of the focus timer, the memo list and the music player: narrow
// read-only views, which the scene's adapters give over the real components and unit tests
// fake. The rules never change what they read.
namespace Backpack {

/// The focus timer as the click and focus-time rules see it.
class FocusTimerView {
public:
    virtual ~FocusTimerView() = default;
    /// A countdown runs.
    virtual bool IsTimerRunning() const = 0;
    /// The remaining time in seconds, 0 when idle.
    virtual double currentTime() const = 0;
    virtual bool isRunning() const = 0;
    /// The task text of the running countdown, "" otherwise.
    virtual QString currentTask() const = 0;
    /// The whole length in seconds the running countdown was started with, 0 when idle.
    virtual double setDuration() const = 0;
    /// The timer's state event (`message`, `isCompleted`: false at a start, true at the end).
    virtual Host::Event<QString, bool>& StateChanged() = 0;
};

/// The memo list: how many of its tasks are ticked (0 until it has loaded its record).
class MemoCountView {
public:
    virtual ~MemoCountView() = default;
    virtual int GetCompletedTaskCount() const = 0;
};

/// The music player's two white-noise channels: the 0-based clip index each has selected.
class WhiteNoiseView {
public:
    virtual ~WhiteNoiseView() = default;
    virtual int white1Index() const = 0;
    virtual int white2Index() const = 0;
};

} // namespace Backpack

class QObject;
namespace Host {
class Engine;
}

namespace Backpack {

/// The focus timer's view over `object`: the object itself when it is a view (tests), else
/// an adapter over the real timer kept in `adapter`; nothing for anything else.
FocusTimerView* FocusTimerOf(QObject* object, std::unique_ptr<FocusTimerView>& adapter);
WhiteNoiseView* WhiteNoiseOf(QObject* object, std::unique_ptr<WhiteNoiseView>& adapter);
MemoCountView* MemoCountOf(QObject* object, std::unique_ptr<MemoCountView>& adapter);
/// The first live component that can serve as the focus timer, the white-noise channels or
/// the memo list.
QObject* FindFocusTimer(const Host::Engine* engine);
QObject* FindWhiteNoise(const Host::Engine* engine);
QObject* FindMemoList(const Host::Engine* engine);

} // namespace Backpack
