/*
 * Checks how events call, guard and drop their handlers, both for a free-standing event and for
 * one reached by its tag type through StaticEvent. The static ones last only as long as the
 * engine, so those tests make an engine first.
 */
#include "host/Event.h"
#include "host/Engine.h"
#include "support/TestEngine.h"
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

struct Said {
    using Type = Host::Event<const QString&>;
};

TEST(Events, HandlersRunInOrderEachGuardedAndGoWithTheirSubscriber) {
    TestSupport::TestEngine engine;
    QStringList seen;
    auto subscriber = std::make_unique<QObject>();
    auto& event = Host::StaticEvent<Said>();
    event.Subscribe(nullptr, [&](const QString& m) { seen << "a:" + m; });
    event.Subscribe(nullptr, [](const QString&) { throw std::runtime_error("bad handler"); });
    event.Subscribe(subscriber.get(), [&](const QString& m) { seen << "b:" + m; });
    // The result counts the handlers that threw: two of the three ran to the end and one failed.
    // The failure does not keep the handler after it from running.
    EXPECT_EQ(event.Raise(QStringLiteral("hi")), 1);
    EXPECT_EQ(seen, QStringList({"a:hi", "b:hi"}));
    subscriber.reset();
    seen.clear();
    event.Raise(QStringLiteral("again"));
    EXPECT_EQ(seen, QStringList({"a:again"}));
}

TEST(Events, HandlersComeAndGoFromAnotherThreadWhileTheEventIsRaised) {
    Host::Event<int> event;
    std::atomic<int> calls = 0;
    event.Subscribe(nullptr, [&](int) { ++calls; });
    std::atomic<bool> done = false;
    std::thread other([&] {
        std::vector<quint64> tokens;
        for (int i = 0; i < 5000; ++i)
            tokens.push_back(event.Subscribe(nullptr, [](int) {}));
        for (quint64 token : tokens)
            event.Unsubscribe(token);
        done = true;
    });
    int raised = 0;
    while (!done)
        event.Raise(raised++);
    other.join();
    // The counting handler was there before the thread began, so it must see every raise, however
    // the other handlers come and go. This holds even if the thread ends before the first raise.
    EXPECT_EQ(calls, raised);
    EXPECT_EQ(event.Count(), 1);
}

TEST(Events, ANewEngineStartsWithNoHandlers) {
    {
        TestSupport::TestEngine first;
        Host::StaticEvent<Said>().Subscribe(nullptr, [](const QString&) {});
        EXPECT_EQ(Host::StaticEvent<Said>().Count(), 1);
    }
    TestSupport::TestEngine second;
    EXPECT_EQ(Host::StaticEvent<Said>().Count(), 0);
}

} // namespace
