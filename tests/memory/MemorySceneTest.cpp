/*
 * Runs the memory test scenes as a user would, by keys and buttons, and judges them by their log
 * lines and by the state of the memory system. Each test opens a scene through the fixture, lets
 * engine time pass, and then reads the captured messages. A message handler fills two lists shared
 * by the tests, which SetUp empties. The tests cover the harness's own run, its tag listing, its
 * refusal of a lasting data folder, and the secure and background variants.
 */
#include "host/Engine.h"
#include "host/SceneManager.h"
#include "memory/AsyncMemorySystem.h"
#include "memory/MemorySystemMonitor.h"
#include "memory/MemorySystemTest.h"
#include "memory/SecureMemorySystem.h"
#include "platform/Log.h"
#include "platform/MemorySecrets.h"
#include "support/TestEngine.h"
#include "ui/Button.h"
#include "ui/Input.h"
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

// Statically linked QML plugins must be referenced by these macros, or the linker may drop them
// and the scenes cannot find their types.
Q_IMPORT_QML_PLUGIN(Velmora_HostPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_MemoryPlugin)

using namespace DeepSeek;

namespace {

// Globals because a Qt message handler is a plain function pointer and cannot carry the fixture
// along. Warnings and worse go into both lists.
QStringList logged, problems;
void Capture(QtMsgType type, const QMessageLogContext&, const QString& text) {
    logged << text;
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        problems << text;
}

/// One of the memory test scenes in an offscreen window, with the log captured.
struct MemoryScene : ::testing::Test {
    // Held by pointer so that a test can choose when the engine starts and ends. It must go before
    // the window whose content item it was given, and TearDown sees to that; member destruction
    // alone would take the window first.
    std::unique_ptr<TestSupport::TestEngine> engine;
    QQuickWindow window;
    QtMessageHandler previous = nullptr;

    void SetUp() override {
        logged.clear();
        problems.clear();
        Platform::Log::SetVerbose(true); // the harness reports in information lines
        previous = qInstallMessageHandler(Capture);
    }
    // The engine goes while Capture is still installed, so messages from its shutdown do not reach
    // the previous handler.
    void TearDown() override {
        engine.reset();
        qInstallMessageHandler(previous);
        Platform::Log::SetVerbose(false);
    }
    // Starts an engine at a fixed date and loads the named scene into the window. The secrets
    // service and the roots are set before loading, so they are in place when the scene's
    // components start. A failed ASSERT here leaves only this function, not the test that called
    // it.
    void Open(const char* scene, const QString& dataDir = {}) {
        engine =
            std::make_unique<TestSupport::TestEngine>(QDateTime(QDate(2026, 2, 14), QTime(9, 0)), dataDir);
        (*engine)->SetService<Platform::Secrets>(std::make_shared<Platform::MemorySecrets>());
        (*engine)->SetRoots(window.contentItem(), nullptr);
        (*engine)->Scenes().SetScenePrefix(QStringLiteral("qrc:/tests/memory/"));
        ASSERT_TRUE((*engine)->Scenes().LoadScene(QString::fromLatin1(scene)));
    }
    // Feeds press and release back to back, bypassing the window's event delivery. No engine time
    // passes here, so the callers tick afterwards to let the scene react.
    void Press(int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        Ui::Input::Get()->Feed(&down);
        Ui::Input::Get()->Feed(&up);
    }
    // Looks the button up by object name below the owner of a component found in the scene, and
    // emits its signal directly. No mouse position or visible layout is involved.
    void Click(const char* name) {
        auto* harness = (*engine)->FindObjectOfType<Host::Component>();
        auto* button = harness->Owner()->findChild<Ui::Button*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        Q_EMIT button->clicked();
    }
    // The start is used as a regular expression anchored at the beginning of the line, so patterns
    // such as \\d work and special characters need escaping.
    QStringList Lines(const QString& start) const { return logged.filter(QRegularExpression(u'^' + start)); }
};

TEST_F(MemoryScene, HarnessRunsOnceByItselfThenOnItsKeysAndButtons) {
    Open("HarnessScene");
    engine->Step(1.5);
    EXPECT_EQ(Lines(QStringLiteral("测试\\d: ")),
              QStringList({"测试1: 消息处理功能", "测试2: 记忆增强提示词", "测试3: 向量相似性搜索",
                           "测试4: 记忆摘要生成"}));
    EXPECT_EQ(logged.filter(QStringLiteral("记忆系统测试")).last(), QStringLiteral("记忆系统测试完成！"));
    EXPECT_EQ(Lines(QStringLiteral("基础提示词长度: ")), QStringList({"基础提示词长度: 18"}));
    EXPECT_TRUE(Lines(QStringLiteral("增强提示词预览: ")).value(0).endsWith(QStringLiteral("...")));
    MemorySystem* memory = MemorySystem::Instance();
    // One full run adds ten interactions, which is how the checks below tell one run from two.
    EXPECT_EQ(memory->userProfile()->totalInteractions, 10);

    Press(Qt::Key_F1);
    engine->Ticks(2);
    Press(Qt::Key_F1); // during the run: ignored
    engine->Step(1.5);
    // Two starts: the automatic one and the first F1. Had the second F1 started a run as well,
    // there would be three starts here and 30 interactions below.
    EXPECT_EQ(Lines(QStringLiteral("开始运行记忆系统测试")).size(), 2);
    EXPECT_EQ(memory->userProfile()->totalInteractions, 20);

    // F3 clears and F2 prints the statistics. In this order the printed block must show zeros.
    Press(Qt::Key_F3);
    engine->Ticks(1);
    Press(Qt::Key_F2);
    engine->Ticks(1);
    // On a string list indexOf compares whole lines and gives -1 when there is none.
    const qsizetype cleared = logged.indexOf(QStringLiteral("记忆系统已清空"));
    ASSERT_GE(cleared, 0);
    EXPECT_EQ(logged.mid(logged.indexOf(QStringLiteral("=== 记忆系统统计 ===")), 7),
              QStringList({"=== 记忆系统统计 ===", "记忆统计: 0个标签, 0个记忆向量, 0次交互", "用户偏好:", "",
                           "所有记忆标签:", "暂无记忆标签", "==================="}));

    Click("singleButton");
    EXPECT_EQ(Lines(QStringLiteral("已处理测试消息: ")),
              QStringList({"已处理测试消息: 我非常喜欢听古典音乐和爵士乐"}));
    // Counted from zero again after the clearing, and checked without a tick, since the button's
    // handler has already run when Click returns.
    EXPECT_EQ(memory->userProfile()->totalInteractions, 1);
    Click("runAllButton");
    engine->Step(1.5);
    EXPECT_EQ(Lines(QStringLiteral("开始运行记忆系统测试")).size(), 3);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MemoryScene, HarnessListsTagsByKindWithTheirLeaning) {
    Open("HarnessScene");
    engine->Ticks(1);
    auto* harness = (*engine)->FindObjectOfType<MemorySystemTest>();
    engine->Ticks(1);
    SmartMemoryProfile* profile = MemorySystem::Instance()->GetSmartProfile();
    // The values probe the leaning's borders: +0.1 and -0.1 are still neutral, while -0.2 already
    // counts as dislike. The type 12 stands for a kind without a name, which is listed under 未知.
    const struct {
        const char* name;
        MemoryTagType type;
        float sentiment, weight;
        int frequency;
    } tags[] = {
        {"音乐", MemoryTagType::Interest, 0.8f, 1.5f, 3},
        {"平淡", MemoryTagType::Topic, 0.1f, 0.2f, 1},
        {"阴天", MemoryTagType::Topic, -0.1f, 0.2f, 1},
        {"下雨", MemoryTagType::Interest, -0.2f, 0.25f, 2},
        {"别的", MemoryTagType(12), 0, 1, 1},
    };
    // Start from no tags and insert finished ones directly; AddOrUpdateTag would change the
    // weights and frequencies set here.
    profile->tags = {};
    for (const auto& t : tags) {
        MemoryTag tag(QString::fromUtf8(t.name), t.type);
        tag.sentiment = t.sentiment;
        tag.weight = t.weight;
        tag.frequency = t.frequency;
        profile->tags.insert(tag.tagName, tag);
    }
    EXPECT_EQ(harness->GetAllTagsInfo(), QStringLiteral("[兴趣]\n音乐: 喜欢(+0.8), 权重:1.50, 频次:3\n"
                                                        "下雨: 讨厌(-0.2), 权重:0.25, 频次:2\n\n"
                                                        "[话题]\n平淡: 中性(+0.1), 权重:0.20, 频次:1\n"
                                                        "阴天: 中性(-0.1), 权重:0.20, 频次:1\n\n"
                                                        "[未知]\n别的: 中性(+0.0), 权重:1.00, 频次:1\n"));
}

TEST_F(MemoryScene, HarnessRefusesADataFolderThatIsNotThrowAway) {
    // The checkout may itself lie in the temporary folder: point the temporary folder at a
    // folder of this test's own, and keep the data beside it.
    QTemporaryDir root;
    const QString kept = root.filePath(QStringLiteral("kept"));
    ASSERT_TRUE(QDir().mkpath(kept) && QDir().mkpath(root.filePath(QStringLiteral("tmp"))));
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", root.filePath(QStringLiteral("tmp")).toUtf8());
    // Puts TMPDIR back on any way out of the test, including a failed ASSERT. Declared after root,
    // it is destroyed first, so the variable no longer points into the folder when that is
    // removed. An empty old value is taken as unset.
    struct Restore {
        QByteArray value;
        ~Restore() { value.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", value); }
    } restore{oldTemp};
    ASSERT_FALSE(MemorySystemTest::IsThrowAwayFolder(kept));
    Open("HarnessScene", kept);
    engine->Step(2);
    Press(Qt::Key_F1);
    engine->Ticks(1);
    EXPECT_TRUE((*engine)->FindObjectOfType<MemorySystemTest>()->Refused());
    EXPECT_TRUE(Lines(QStringLiteral("开始运行")).isEmpty());
    // Exactly one warning, although F1 was pressed again after the refusal.
    EXPECT_EQ(problems.filter(QStringLiteral("只在临时数据目录中运行")).size(), 1);
    EXPECT_FALSE((*engine)->Instance<MemorySystem>()) << "no engine was even made";
    // The engine has to end before its data folder is deleted.
    engine.reset();
    QDir(kept).removeRecursively();
}

/// Ticks until `done` holds or five real seconds pass (the background worker is a real thread).
bool TickUntil(TestSupport::TestEngine& engine, const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    // The limit is real time, since engine time moves only with the ticks. The ticks also let
    // finished work reach its callback on this thread.
    while (!done() && timer.elapsed() < 5000) {
        engine.Ticks(1);
        QThread::yieldCurrentThread();
    }
    // Asked once more, so a condition that becomes true just as the time runs out still counts.
    return done();
}

TEST_F(MemoryScene, VariantScenesMakeTheirEngineAndWriteTheMonitorsReport) {
    for (const char* scene : {"SecureMemoryScene", "BackgroundMemoryScene"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        engine->Ticks(1);
        MemorySystem* memory = MemorySystem::Instance();
        // Both scenes share this body; the type of the engine that the scene made decides whether
        // the message is processed in the background or directly.
        if (auto* async = qobject_cast<AsyncMemorySystem*>(memory)) {
            bool done = false;
            // The callback writes to a local by reference, so the wait must follow within this
            // block. An unsuccessful result leaves done false and shows up as a timeout.
            async->ProcessChatMessageAsync(QStringLiteral("我喜欢周末去海边散步"), true,
                                           [&](const ProcessResult& r) { done = r.success; });
            ASSERT_TRUE(TickUntil(*engine, [&] { return done; }));
        } else {
            ASSERT_TRUE(qobject_cast<SecureMemorySystem*>(memory));
            memory->ProcessChatMessage(QStringLiteral("我喜欢周末去海边散步"), true);
        }
        EXPECT_EQ(memory->userProfile()->totalInteractions, 1);
        Click("reportButton");
        const QString path = (*engine)->FindObjectOfType<MemorySystemMonitor>()->LastReportPath();
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_TRUE(path.startsWith((*engine)->DataPath(QString())));
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        // Ended here and not left to the next Open: there the new engine would be built before the
        // assignment destroys the old one, and two would exist at once.
        engine.reset();
    }
}

} // namespace
