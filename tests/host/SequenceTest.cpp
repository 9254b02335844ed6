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
    Q_INVOKABLE void Ping() { ++pings; }

    Host::Sequence Ticker(int count, double interval) {
        for (int i = 0; i < count; ++i) {
            co_await Host::Seconds{interval};
            marks.push_back(Host()->Clock().Time());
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
    Host::Sequence AwaitTask(Host::Task<int> task, std::optional<int>& out, bool& resumed) {
        out = co_await task;
        resumed = true;
    }
};

struct SequenceFixture : ::testing::Test {
    TestSupport::TestEngine engine;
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
    engine.Step(999.5);
    EXPECT_EQ(runner->marks.size(), 999u);
    engine.Step(1.0);
    ASSERT_EQ(runner->marks.size(), 1000u);
    EXPECT_NEAR(runner->marks.back(), 1000.0, 1.0 / 60.0);
}

TEST_F(SequenceFixture, AChildRunsItsFirstStepAtOnceAndEndsWithItsParent) {
    std::vector<QString> log;
    auto handle = runner->StartSequence(runner->Parent(log));
    EXPECT_EQ(log, (std::vector<QString>{"parent", "child first step"}));
    runner->StopSequence(handle);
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
    object->SetActive(false);
    object->SetActive(true);
    engine.Step(3);
    EXPECT_TRUE(runner->marks.empty());
}

TEST_F(SequenceFixture, ATaskEndsEmptyWhenItsOwnerGoes) {
    auto owner = std::make_unique<QObject>();
    Host::Promise<int> promise(owner.get());
    std::optional<int> out = 7;
    bool resumed = false;
    runner->StartSequence(runner->AwaitTask(promise.GetTask(), out, resumed));
    engine.Ticks(3);
    EXPECT_FALSE(resumed);
    owner.reset();
    engine.Ticks(1);
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(out.has_value());
}

TEST_F(SequenceFixture, DelayedCallByNameAndItsCancellation) {
    runner->Invoke("Ping", 0.5);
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
