/*
 * Loads the main scene into a window and checks the two books in it as a player would meet them:
 * found by name, opened by a click and measured on screen. The fixture sets up sound, window and
 * scene for each test, and the engine's clock is moved by hand with Step. The tests cover the
 * wiring of the recorder and the notebook, a second load of the scene, and the sizes of text and
 * buttons.
 */
#include "app/QmlPlugins.h"
#include "chat/DeepSeekChatWindow.h"
#include "host/SceneManager.h"
#include "memorybook/MemoryBookAutoRecorder.h"
#include "memorybook/MemoryBookPanel.h"
#include "notebook/NewMemoryBook.h"
#include "platform/AudioEngine.h"
#include "support/TestEngine.h"
#include "ui/Button.h"
#include "ui/SceneLabels.h"
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace {

/// The real main scene with both books, in an offscreen window.
struct BooksInMainScene : ::testing::Test {
    // The fixed date returns in the name of the daily file. Declared first, the engine also
    // outlives the window.
    TestSupport::TestEngine engine{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    QQuickWindow window;

    void SetUp() override {
        engine->SetService<Platform::AudioEngine>(
            std::make_shared<Platform::AudioEngine>(Platform::AudioEngine::Mode::Loopback));
        window.resize(1080, 1920);
        // The scene is loaded into this root item, so the root has to be set before LoadScene.
        engine->SetRoots(window.contentItem(), nullptr);
        ASSERT_TRUE(engine->Scenes().LoadScene(QStringLiteral("MainScene")));
        engine.Step(1.2); // the login overlay fades
    }
    QQuickItem* Item(const QString& name) const {
        // A list used as a stack, so the search goes deep first and the last child is tried before
        // its siblings. Of several visible items with one name, the first reached is returned.
        QList<QQuickItem*> todo{window.contentItem()};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeLast();
            // isVisible takes the parents into account, so a panel that is closed by hiding it is
            // not found. Finding one therefore also shows that it is open.
            if (item->objectName() == name && item->isVisible())
                return item;
            todo << item->childItems();
        }
        return nullptr;
    }
    /// Every label of the panel is readable and every button big enough to touch.
    void ExpectReadableAndTouchable(QQuickItem* panel) {
        int labels = 0;
        for (Ui::Label* label : Ui::LabelsBelow(panel))
            if (label->isVisible() && !label->text().isEmpty()) {
                ++labels;
                // The font size is multiplied by the label's own scale: 40 pixels at 0.75 are just
                // enough.
                EXPECT_GE(label->font().pixelSize() * label->scale(), 30) << label->text().toStdString();
            }
        // Guards against passing on a panel that shows no text.
        EXPECT_GT(labels, 0);
        QList<QQuickItem*> todo{panel};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeLast();
            if (auto* b = qobject_cast<Ui::Button*>(item); b && b->isVisible()) {
                EXPECT_GE(b->width(), 96) << b->objectName().toStdString();
                EXPECT_GE(b->height(), 96) << b->objectName().toStdString();
            }
            todo << item->childItems();
        }
    }
};

TEST_F(BooksInMainScene, TheRecorderIsOnAndTheNotebookSitsWithTheChatWindow) {
    auto* recorder = DeepSeek::MemoryBook::MemoryBookAutoRecorder::Instance();
    ASSERT_TRUE(recorder);
    EXPECT_TRUE(recorder->enableAutoRecord);
    EXPECT_EQ(recorder->dailyMemoryFilePath, QStringLiteral("每日记忆"));
    EXPECT_TRUE(recorder->GetTodayMemoryFilePath().endsWith(QStringLiteral("每日记忆/记忆_2026-03-02.txt")));
    auto* notebook = engine->FindObjectOfType<NewMemorySystem::NewMemoryBook>();
    ASSERT_TRUE(notebook && notebook->Owner());
    // Both components sit on one scene object.
    EXPECT_TRUE(notebook->Owner()->GetComponent<DeepSeek::DeepSeekChatWindow>());
    EXPECT_TRUE(MemoryBookPanel::Instance());
}

TEST_F(BooksInMainScene, TheRecorderOfTheFirstLoadGoesOnWhenTheSceneIsLoadedAgain) {
    // Back from the story: the scene's second copy of the recorder is destroyed by its own
    // claim, and must not be touched after it (the address sanitizer sees a write to it).
    auto* recorder = DeepSeek::MemoryBook::MemoryBookAutoRecorder::Instance();
    ASSERT_TRUE(recorder);
    ASSERT_TRUE(engine->Scenes().LoadScene(QStringLiteral("MainScene")));
    engine.Step(1.2);
    // The same address shows that the first recorder outlived the load and was not replaced by an
    // equal one.
    EXPECT_EQ(DeepSeek::MemoryBook::MemoryBookAutoRecorder::Instance(), recorder);
    EXPECT_EQ(engine->FindObjectsOfType<DeepSeek::MemoryBook::MemoryBookAutoRecorder>().size(), 1);
}

TEST_F(BooksInMainScene, BothBooksHaveReadableTextAndButtonsBigEnoughToTouch) {
    auto* create = qobject_cast<Ui::Button*>(Item(QStringLiteral("createPageButton")));
    // The cast gives null for a missing item as well as for one that is no button, so one check
    // covers both.
    ASSERT_TRUE(create);
    create->Click();
    engine.Step(0.5);
    QQuickItem* book = Item(QStringLiteral("memoryPanel"));
    ASSERT_TRUE(book);
    ExpectReadableAndTouchable(book);
    // The first book is closed before the notebook is opened, so the two are measured one at a
    // time.
    MemoryBookPanel::Instance()->ClosePanel();
    engine.Step(0.5);
    // Added before the panel opens, so there is a note to lay out when the labels are measured.
    engine->FindObjectOfType<NewMemorySystem::NewMemoryBook>()->AddPlayerInput(QStringLiteral("一条笔记"));
    qobject_cast<Ui::Button*>(Item(QStringLiteral("open_notebook")))->Click();
    engine.Step(0.5);
    QQuickItem* notebook = Item(QStringLiteral("notebookPanel"));
    ASSERT_TRUE(notebook);
    ExpectReadableAndTouchable(notebook);
}

} // namespace
