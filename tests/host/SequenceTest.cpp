/*
 * Runs coroutine sequences on a test engine and checks how they wait, nest, stop and end. The
 * Runner component supplies the coroutines, which record their progress in its own members or in
 * variables passed by reference. A test starts one through the Runner, advances the engine by
 * seconds or ticks, then reads that record. Variables passed by reference live in the test body,
 * so they must outlast the sequence that writes to them.
 */
#include "host/Component.h"
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "host/Task.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

namespace {

class Runner : public Host::Component {
    Q_OBJECT
public:
    using Host::Component::Component;
    std::vector<double> marks;
    int pings = 0;
    // Q_INVOKABLE puts the method in Qt's meta-object, where a call by the string "Ping" can find
    // it.
    Q_INVOKABLE void Ping() { ++pings; }

    // Adds one mark per finished wait, so the size of marks counts the waits and each value tells
    // when one ended. Sequences on the same Runner share marks.
    Host::Sequence Ticker(int count, double interval) {
        for (int i = 0; i < count; ++i) {
            co_await Host::Seconds{interval};
            marks.push_back(Host()->Clock().Time());
        }
    }
    // Records the real clock, so that a time scale changes the marks of Ticker but not these.
    Host::Sequence RealTicker(int count, double interval) {
        for (int i = 0; i < count; ++i) {
            co_await Host::RealSeconds{interval};
            marks.push_back(Host()->Clock().RealTime());
        }
    }
    // Stops every sequence of its component, itself included, in the middle of a step.
    Host::Sequence StopsAll(int& steps) {
        // The check comes after the wait, so steps reaches 3 in the second tick and the stop
        // happens in the third.
        for (;;) {
            ++steps;
            co_await Host::Frames{1};
            if (steps == 3) {
                StopAllSequences();
                co_await Host::Frames{1};
                ++steps; // never reached
            }
        }
    }
    Host::Sequence Child(std::vector<QString>& log) {
        log.push_back(QStringLiteral("child first step"));
        co_await Host::Seconds{1};
        log.push_back(QStringLiteral("child done"));
    }
    Host::Sequence Parent(std::vector<QString>& log) {
        log.push_back(QStringLiteral("parent"));
        co_await Child(log);
        log.push_back(QStringLiteral("parent after child"));
    }
    // An empty result is a valid end, so out alone cannot tell a finished wait from a pending one;
    // resumed can.
    Host::Sequence AwaitTask(Host::Task<int> task, std::optional<int>& out, bool& resumed) {
        out = co_await task;
        resumed = true;
    }
};

struct SequenceFixture : ::testing::Test {
    TestSupport::TestEngine engine;
    // A QPointer turns null when the object is destroyed, so TearDown's delete does nothing after
    // a test that destroyed it itself.
    QPointer<Host::SceneObject> object = new Host::SceneObject;
    Runner* runner = nullptr;
    void SetUp() override {
        runner = new Runner(object);
        engine->Adopt(object.data());
    }
    void TearDown() override { delete object; }
};

TEST_F(SequenceFixture, AThousandOneSecondWaitsTakeAThousandSeconds) {
    runner->StartSequence(runner->Ticker(1000, 1.0));
    // Waits end at 1, 2, up to 999 seconds; the one due at 1000 is still open at 999.5.
    engine.Step(999.5);
    EXPECT_EQ(runner->marks.size(), 999u);
    engine.Step(1.0);
    ASSERT_EQ(runner->marks.size(), 1000u);
    EXPECT_NEAR(runner->marks.back(), 1000.0, 1.0 / 60.0);
}

TEST_F(SequenceFixture, WaitsThatAreNotWholeTicksKeepTheirDeadlinesInScaledAndRealTime) {
    // 0.11 s is 6.6 ticks: a wait that started at the tick that resumed it would drift to
    // 7 ticks a wait, 116.7 s for the thousand.
    engine->Clock().SetTimeScale(0.5);
    runner->StartSequence(runner->Ticker(1000, 0.11));
    auto* real = new Runner(object);
    engine->Adopt(real);
    real->StartSequence(real->RealTicker(1000, 0.11));
    // 1000 waits of 0.11 s make 110 s, which at half speed take 220 real seconds; the extra tick
    // leaves room for the last deadline.
    engine.Step(220.0 + 1.0 / 60.0); // 110 scaled seconds
    ASSERT_EQ(runner->marks.size(), 1000u);
    EXPECT_NEAR(runner->marks.back(), 110.0, 1.0 / 60.0);
    ASSERT_EQ(real->marks.size(), 1000u);
    EXPECT_NEAR(real->marks.back(), 110.0, 1.0 / 60.0);
    // Index 499 is the 500th wait: 500 × 0.11 = 55. It shows that the deadlines hold midway too.
    EXPECT_NEAR(real->marks[499], 55.0, 1.0 / 60.0);
}

TEST_F(SequenceFixture, ASequenceThatStopsEverySequenceOfItsOwnerMidStepEndsThere) {
    int steps = 0;
    const Host::SequenceHandle self = runner->StartSequence(runner->StopsAll(steps));
    runner->StartSequence(runner->Ticker(100, 1.0 / 60.0)); // one mark a tick
    engine.Ticks(10);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(runner->marks.size(), 2u); // stopped in the third tick before its own step
    EXPECT_FALSE(runner->IsRunning(self));
    const Host::SequenceHandle again = runner->StartSequence(runner->Ticker(1, 0.5));
    EXPECT_TRUE(runner->IsRunning(again)); // stopping all does not stop later ones
    engine.Step(1);
    // Two marks from the stopped Ticker and one from the new one.
    EXPECT_EQ(runner->marks.size(), 3u);
}

TEST_F(SequenceFixture, AChildRunsItsFirstStepAtOnceAndEndsWithItsParent) {
    std::vector<QString> log;
    auto handle = runner->StartSequence(runner->Parent(log));
    EXPECT_EQ(log, (std::vector<QString>{"parent", "child first step"}));
    runner->StopSequence(handle);
    // Two seconds pass the child's one-second wait, so a child that outlived its parent would have
    // added "child done".
    engine.Step(2);
    EXPECT_EQ(log.size(), 2u);
    runner->StartSequence(runner->Parent(log));
    engine.Step(1.1);
    EXPECT_EQ(log.back(), QStringLiteral("parent after child"));
}

TEST_F(SequenceFixture, SequencesEndWithTheirOwner) {
    runner->StartSequence(runner->Ticker(10, 1.0));
    engine.Step(1.5);
    EXPECT_EQ(runner->marks.size(), 1u);
    engine->Destroy(object); // outside a tick: destroyed at once, hooks first
    engine.Step(5);          // nothing is resumed, nothing crashes
}

TEST_F(SequenceFixture, SwitchingTheObjectOffStopsItsSequences) {
    runner->StartSequence(runner->Ticker(10, 1.0));
    // Switching back on before any tick shows that the sequence is ended, not paused: three
    // seconds would otherwise leave marks.
    object->SetActive(false);
    object->SetActive(true);
    engine.Step(3);
    EXPECT_TRUE(runner->marks.empty());
}

TEST_F(SequenceFixture, ATaskEndsEmptyWhenItsOwnerGoes) {
    auto owner = std::make_unique<QObject>();
    Host::Promise<int> promise(owner.get());
    // Starts with a value, so that finding it empty later proves the awaited result was assigned.
    std::optional<int> out = 7;
    bool resumed = false;
    runner->StartSequence(runner->AwaitTask(promise.GetTask(), out, resumed));
    engine.Ticks(3);
    EXPECT_FALSE(resumed);
    // The promise was never fulfilled; the end of its owner is what completes the task, and the
    // sequence has resumed by the next tick.
    owner.reset();
    engine.Ticks(1);
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(out.has_value());
}

TEST_F(SequenceFixture, DelayedCallByNameAndItsCancellation) {
    runner->Invoke("Ping", 0.5);
    // The call is due at 0.5 s, and the two steps look at it at 0.4 and 0.6.
    engine.Step(0.4);
    EXPECT_EQ(runner->pings, 0);
    engine.Step(0.2);
    EXPECT_EQ(runner->pings, 1);
    runner->Invoke("Ping", 0.5);
    runner->CancelInvoke("Ping");
    engine.Step(1);
    EXPECT_EQ(runner->pings, 1);
}

} // namespace

#include "SequenceTest.moc"
