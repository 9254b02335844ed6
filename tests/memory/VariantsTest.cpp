/*
 * Tests two companions of the plain memory engine: the asynchronous variant, which works on a real
 * thread and reports through callbacks, and the monitor, which warns about slow processing and
 * writes a report. Both are placed in a scene that the engine adopts, and from then on ticks drive
 * them. Callbacks and captured log lines are gathered in lists and compared as text.
 */
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "memory/AsyncMemorySystem.h"
#include "memory/MemorySystemMonitor.h"
#include "memory/ProfileStore.h"
#include "support/TestEngine.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

// A Qt message handler is a plain function and can capture nothing, so its lines land in this
// global. It has to be cleared before use.
QStringList logged;
void Capture(QtMsgType, const QMessageLogContext&, const QString& text) {
    logged.append(text);
}

/// Ticks until `done` holds or five real seconds pass (the worker is a real thread).
bool TickUntil(TestSupport::TestEngine& engine, const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000) {
        // The tick lets the engine do its share on this thread, and the yield gives the worker a
        // chance to run.
        engine.Ticks(1);
        QThread::yieldCurrentThread();
    }
    // Asked once more, so a condition that came true in the last tick still counts. False means
    // the time ran out.
    return done();
}

TEST(AsyncEngine, QueuedMessagesAreProcessedInOrderAndSavedBeforeTheirCallbacks) {
    TestSupport::TestEngine engine;
    Host::SceneObject scene;
    auto* async = new AsyncMemorySystem(new Host::SceneObject(&scene));
    engine->Adopt(&scene);
    ASSERT_EQ(MemorySystem::Instance(), async) << "a variant placed first is the engine";

    QStringList events;
    auto record = [&](const QString& name) {
        // The name is copied because the callback runs after record has returned. The rest is
        // captured by reference and lives until the test ends.
        return [&, name](const ProcessResult& r) {
            // The settings are read inside the callback, so the count proves that the save came
            // first.
            const auto stored =
                ProfileStore::FromJson(engine->Settings().GetString(MemorySystem::MEMORY_SAVE_KEY).toUtf8())
                    .profile;
            // The tag count is reduced to 0 or 1, so the expected text does not depend on how many
            // tags a sentence yields. A record that can't be read shows as -1.
            events.append(QStringLiteral("%1 ok=%2 tags=%3 vectors=%4 stored=%5")
                              .arg(name)
                              .arg(r.success)
                              .arg(r.tagsFound > 0)
                              .arg(r.vectorsAdded)
                              .arg(stored ? stored->totalInteractions : -1));
        };
    };
    async->ProcessChatMessageAsync(QStringLiteral("我喜欢在周末去海边散步"), true,
                                   record(QStringLiteral("first")));
    // An empty text succeeds and gets its callback in turn, but is not counted: stored stays at 1
    // and reaches 2 with the next message.
    async->ProcessChatMessageAsync(QString(), true, record(QStringLiteral("empty")));
    async->ProcessChatMessageAsync(QStringLiteral("我也喜欢音乐"), false, record(QStringLiteral("second")));
    // Three events are not enough: the last callback may run while the engine still counts as
    // processing.
    ASSERT_TRUE(TickUntil(engine, [&] { return events.size() == 3 && !async->IsProcessing(); }));
    EXPECT_EQ(events.join(QLatin1Char('\n')).toStdString(),
              "first ok=1 tags=1 vectors=1 stored=1\nempty ok=1 tags=0 vectors=0 stored=1\n"
              "second ok=1 tags=1 vectors=0 stored=2");
    EXPECT_EQ(
        async->GetMemoryStats(),
        QStringLiteral("记忆统计: %1个标签, 1个记忆向量, 2次交互").arg(async->userProfile()->tags.size()));
}

TEST(Monitor, WarnsWhileProcessingIsSlowAndWritesItsReport) {
    QTemporaryDir dir;
    // The clock shows up in the report's file name. The ticks below must add up to less than a
    // second, or the name would move on to the next day.
    TestSupport::TestEngine engine(QDateTime(QDate(2025, 1, 31), QTime(23, 59, 59)), dir.path());
    Host::SceneObject scene;
    auto* monitor = new MemorySystemMonitor(new Host::SceneObject(&scene));
    engine->Adopt(&scene);
    engine.Ticks(1);
    MemorySystem* memory = MemorySystem::Instance();
    memory->ProcessChatMessage(QStringLiteral("我喜欢音乐"), true);
    // Exactly 1000 ms is still accepted. The two ticks here log no warning, while the two at
    // 1000.5 log one each.
    memory->performanceStats()->processingTimes = {1000.0f};
    logged.clear();
    qInstallMessageHandler(Capture);
    engine.Ticks(2);
    memory->performanceStats()->processingTimes = {1000.5f};
    engine.Ticks(2);
    // Null brings back Qt's default handler, so the messages of the report part no longer reach
    // the list.
    qInstallMessageHandler(nullptr);
    EXPECT_EQ(logged.filter(QStringLiteral("记忆系统处理过慢")),
              QStringList({"记忆系统处理过慢: 1000.5ms", "记忆系统处理过慢: 1000.5ms"}));

    // A report that can't be written is told, not thrown (a folder stands where the file goes).
    const QString blocked = engine->DataPath(QStringLiteral("MemoryDiagnostic_20250131_235959.txt"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(monitor->GenerateDiagnosticReport());
    // The clock stands still between the two attempts, so the next report uses this same path and
    // needs it free.
    ASSERT_TRUE(QDir(blocked).removeRecursively());

    EXPECT_TRUE(monitor->GenerateDiagnosticReport());
    EXPECT_TRUE(monitor->LastReportPath().endsWith(QStringLiteral("/MemoryDiagnostic_20250131_235959.txt")));
    QFile file(monitor->LastReportPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(report.startsWith(QStringLiteral("=== 记忆系统诊断报告 ===\n运行时间: ")));
    EXPECT_TRUE(report.contains(QStringLiteral("\n\n=== 内存分析 ===\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("总交互次数: 1\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("标签分布: Interest: "))) << report.toStdString();
}

} // namespace
