/*
 * Queues actions on the main-thread dispatcher, from the test's own thread and from others, and
 * lets engine ticks drain them. Nothing queued runs before a tick, so each test can fill the
 * queue, or delete an action's owner, and then look at what one drain did.
 */
#include "host/Engine.h"
#include "host/MainThreadDispatcher.h"
#include "host/SceneObject.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>
#include <thread>

using DeepSeek::MainThreadDispatcher;

namespace {

struct DispatcherFixture : ::testing::Test {
    TestSupport::TestEngine engine;
    // Taken after the engine member is made, so the instance belongs to this test's engine.
    MainThreadDispatcher* queue = MainThreadDispatcher::Instance();
    std::vector<int> ran;
};

TEST_F(DispatcherFixture, RunsInOrderAndReentrantEnqueuesRunInTheSameDrain) {
    queue->Enqueue([&] { ran.push_back(1); });
    queue->Enqueue([&] {
        ran.push_back(2);
        // Goes to the end of the queue, behind 3 which is already waiting, yet the same tick still
        // reaches it.
        queue->Enqueue([&] { ran.push_back(4); });
    });
    queue->Enqueue([&] { ran.push_back(3); });
    engine.Ticks(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(DispatcherFixture, AFailingActionLeavesTheRestForTheNextDrain) {
    queue->Enqueue([&] { ran.push_back(1); });
    // The exception ends this drain but is not passed on to the test. The failed action is
    // dropped, not retried: the second tick runs only 3.
    queue->Enqueue([] { throw std::runtime_error("failed"); });
    queue->Enqueue([&] { ran.push_back(3); });
    engine.Ticks(1);
    EXPECT_EQ(ran, std::vector<int>{1});
    engine.Ticks(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(DispatcherFixture, AnActionWhoseOwnerIsGoneIsSkipped) {
    auto owner = std::make_unique<QObject>();
    queue->Enqueue(owner.get(), [&] { ran.push_back(1); });
    owner.reset();
    engine.Ticks(1);
    EXPECT_TRUE(ran.empty());
}

TEST_F(DispatcherFixture, EnqueueAsyncCompletesOrFaults) {
    auto ok = queue->EnqueueAsync([] {});
    auto bad = queue->EnqueueAsync([] { throw std::runtime_error("no"); });
    engine.Ticks(1);
    ASSERT_TRUE(ok.IsDone());
    EXPECT_TRUE(*ok.Result());
    EXPECT_TRUE(bad.IsFaulted());
}

TEST_F(DispatcherFixture, WritersOnOtherThreadsAreDrainedOnTheMainThread) {
    std::vector<std::thread> writers;
    std::atomic<int> count = 0;
    const auto main = std::this_thread::get_id();
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                queue->Enqueue([&, main] { count += std::this_thread::get_id() == main ? 1 : 1000; });
        });
    for (auto& w : writers)
        w.join();
    engine.Ticks(1);
    EXPECT_EQ(count, 1000);
}

TEST_F(DispatcherFixture, ReadingInstanceAfterItsObjectWasDestroyedMakesANewOne) {
    // The `queue` pointer is not used again after this; the instance must be read anew.
    engine->Destroy(queue->Owner());
    auto* again = MainThreadDispatcher::Instance();
    ASSERT_NE(again, nullptr);
    again->Enqueue([&] { ran.push_back(9); });
    engine.Ticks(1);
    EXPECT_EQ(ran, std::vector<int>{9});
}

} // namespace
