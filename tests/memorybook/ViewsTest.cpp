/*
 * Runs the memory book's views inside loaded QML scenes and checks the panel, pages and entries
 * through the objects those scenes build. A test first calls Open, which creates an engine with a
 * fixed start time and a temporary data directory, loads one scene and ticks it twice. The test
 * then finds its objects through the engine or a static instance and acts on them by button clicks
 * or direct calls. Where a test builds item views by hand, it owns the page data and the views are
 * given pointers into it.
 */
#include "host/Engine.h"
#include "host/SceneManager.h"
#include "memory/MemorySystem.h"
#include "memorybook/MemoryBookPanel.h"
#include "memorybook/views/CategorisedBookView.h"
#include "memorybook/views/MemoryBookItem.h"
#include "memorybook/views/MemoryBookManager.h"
#include "memorybook/views/MemoryBookPageItem.h"
#include "memorybook/views/MemoryBookPanelController.h"
#include "support/TestEngine.h"
#include "ui/Button.h"
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

// Static QML plugins are linked and registered only when they are named like this; without these
// two imports the scenes could not find the types of the two modules.
Q_IMPORT_QML_PLUGIN(Velmora_MemoryBook_ViewsPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_MemoryPlugin)

using namespace DeepSeek::MemoryBook;

namespace {

// The members are destroyed in reverse order, so even without TearDown the engine would go before
// the window whose content item it uses and the directory that holds its data.
class Views : public ::testing::Test {
protected:
    // The roots and the prefix have to be set before LoadScene, which needs a place for the scene
    // and a path to find it. A failing ASSERT_TRUE leaves only this function, not the calling
    // test, which is why the tests check again that their objects were found.
    void Open(const char* scene) {
        engine = std::make_unique<TestSupport::TestEngine>(QDateTime(QDate(2026, 2, 14), QTime(9, 0)),
                                                           dataDir.path(), true);
        (*engine)->SetRoots(window.contentItem(), nullptr);
        (*engine)->Scenes().SetScenePrefix(QStringLiteral("qrc:/tests/memorybook/"));
        ASSERT_TRUE((*engine)->Scenes().LoadScene(QString::fromLatin1(scene)));
        engine->Ticks(2);
    }
    void TearDown() override { engine.reset(); }
    QTemporaryDir dataDir;
    QQuickWindow window;
    std::unique_ptr<TestSupport::TestEngine> engine;
};

TEST_F(Views, TheCategorisedBookImportsTheRunningProfileAtStartAndByItsButton) {
    Open("CategorisedBookScene");
    auto* view = (*engine)->FindObjectOfType<CategorisedBookView>();
    ASSERT_TRUE(view);
    // The categories exist before there is any entry: the import at the start ran on an empty
    // profile and left nine of them with a total of 0.
    ASSERT_EQ(view->Book().categories.size(), 9);
    EXPECT_EQ(view->Book().totalEntries, 0);
    // The tags are added to the profile of the running memory system after the scene has started,
    // so only the button's import can bring them into the book.
    auto* profile = DeepSeek::MemorySystem::Instance()->GetSmartProfile();
    profile->AddOrUpdateTag(QStringLiteral("喜欢猫"), DeepSeek::MemoryTagType::Preference, 0.5f);
    profile->AddOrUpdateTag(QStringLiteral("猫"), DeepSeek::MemoryTagType::Preference, 0.5f);
    // The loaded scene is the first child of the engine's scene root; the button is looked up in
    // it by name.
    auto* import = qobject_cast<Ui::Button*>(
        qobject_cast<Host::SceneObject*>((*engine)->SceneRoot()->childItems().value(0))
            ->FindChild(QStringLiteral("importButton")));
    ASSERT_TRUE(import);
    import->Click();
    // Two tags, 喜欢猫 and 猫, come out as a single entry.
    EXPECT_EQ(view->Book().totalEntries, 1);
    EXPECT_EQ(view->Folders()[0].toMap()[QStringLiteral("entries")].toInt(), 1);
    // The colour travels inside a variant map, and value<QColor>() gives an invalid colour for a
    // variant it cannot convert, which would fail the comparison.
    EXPECT_EQ(view->Folders()[6].toMap()[QStringLiteral("color")].value<QColor>(),
              QColor::fromRgbF(0.3f, 0.8f, 0.8f, 1));
    EXPECT_EQ(MemoryBookItem::AllItems().size(), 1);
    import->Click(); // the same day again adds nothing
    EXPECT_EQ(view->Book().totalEntries, 1);
    EXPECT_EQ(profile->tags.size(), 2); // the profile is only read
}

TEST_F(Views, DeletingAnEntryViewRemovesItsOwnEntryOnceAndTheOtherViewsKeepTheirs) {
    Open("CategorisedBookScene");
    auto* view = (*engine)->FindObjectOfType<CategorisedBookView>();
    MemoryPageData page(1, QStringLiteral("p"), QStringLiteral("2026-02-14"), QDateTime::currentDateTime());
    // The entries are all appended before the first view is made, because each view receives the
    // address of its entry inside this list and a later append could move the storage.
    for (const char* mine : {"甲", "乙", "丙"})
        page.entries.append(MemoryEntryData(QString::fromUtf8(mine), MemoryBookDataType::Custom, false));
    page.entries.append(MemoryEntryData(QStringLiteral("系统的"), MemoryBookDataType::Custom, true));
    QQuickItem* parent = view->entryContainer;
    QList<MemoryBookItem*> items;
    // The loop variable has to be a reference: a copy would give each view the address of a
    // temporary instead of the page's own entry.
    for (MemoryEntryData& e : page.entries)
        items << MemoryBookItem::Create(parent, view->entryTemplate, &e, &page);
    ASSERT_EQ(items.size(), 4);
    EXPECT_FALSE(items[3]->Delete()); // made by the system: it stays, and so does its view
    EXPECT_EQ(page.entries.size(), 4);
    EXPECT_TRUE(items[0]->Delete());
    // The entries behind the removed one moved up the page; each view still has its own.
    ASSERT_TRUE(items[1]->GetEntryData());
    // With 甲 gone, 乙 is at position 0 and 丙 at position 1. A view that found its entry by the
    // position it was created with would answer 丙 here.
    EXPECT_EQ(items[1]->GetEntryData()->content, QStringLiteral("乙"));
    EXPECT_TRUE(items[1]->Delete());
    ASSERT_EQ(page.entries.size(), 2);
    // 乙 went by its own view, so 丙 and 系统的 remain in that order.
    EXPECT_EQ(page.entries[0].content, QStringLiteral("丙"));
    EXPECT_EQ(items[3]->GetEntryData()->content, QStringLiteral("系统的"));
    engine->Ticks(1);
    // Four views were made and two of them deleted their entries, so two are still registered
    // after the tick.
    EXPECT_EQ(MemoryBookItem::AllItems().size(), 2);
}

TEST_F(Views, APageViewGivesItsLinesToTheEntriesByPosition) {
    Open("CategorisedBookScene");
    auto* view = (*engine)->FindObjectOfType<CategorisedBookView>();
    MemoryPageData page(1, QStringLiteral("p"), QStringLiteral("2026-02-14"), QDateTime::currentDateTime());
    for (int i = 0; i < 5; ++i)
        page.entries.append(MemoryEntryData(QString::number(i), MemoryBookDataType::Custom, false));
    MemoryBookPageItem* item = MemoryBookPageItem::Create(view->pageContainer, view->pageTemplate, &page);
    ASSERT_TRUE(item);
    // The page shows one line for each entry, joined by line breaks with none at the end.
    EXPECT_EQ(item->GetPageContent(), QStringLiteral("0\n1\n2\n3\n4"));
    item->EnterEditMode();
    EXPECT_EQ(MemoryBookPageItem::GetCurrentEditingPage(), item);
    // Four lines with the second one blank. The blank line takes no position, so 丙 becomes entry 2
    // and the two entries left over from the former five are dropped.
    item->inputField->setProperty("text", QStringLiteral("甲\n\n乙\n丙"));
    item->SyncContent();
    ASSERT_EQ(page.entries.size(), 3);
    EXPECT_EQ(page.entries[2].content, QStringLiteral("丙"));
    EXPECT_TRUE(page.entries[0].isModified);
    item->ExitEditMode();
    // The page being edited is held statically, for all pages together, so leaving edit mode has
    // to clear it or another test would still see this one.
    EXPECT_FALSE(MemoryBookPageItem::IsAnyPageEditing());
}

TEST_F(Views, TheManagerBuildsAPanelThatItsOpenButtonOpens) {
    Open("ManagerScene");
    // The instance comes from the loaded scene, so it can be asked for only after Open.
    auto* manager = MemoryBookManager::Instance();
    ASSERT_TRUE(manager && manager->Panel());
    EXPECT_FALSE(manager->Panel()->IsPanelVisible());
    auto* root = qobject_cast<Host::SceneObject*>((*engine)->SceneRoot()->childItems().value(0));
    auto* open = qobject_cast<Ui::Button*>(root->FindChild(QStringLiteral("managerOpenButton")));
    ASSERT_TRUE(open);
    open->Click();
    EXPECT_TRUE(manager->Panel()->IsPanelVisible());
    EXPECT_EQ(manager->Panel()->Pages().size(), 1); // today's page, made on the first open
}

TEST_F(Views, AControllerThatOpensAtOnceStoresNothingOverTheStoredBook) {
    {
        // The stored book has to be on disk before the engine starts. The inner block closes this
        // store again, so that the engine does not open the file while a second writer holds it.
        Platform::Settings settings(QDir(dataDir.path()).filePath(QStringLiteral("settings.db")));
        settings.SetString(
            MemoryBookPanel::MEMORY_BOOK_SAVE_KEY,
            QStringLiteral(
                "{\"entries\": [{\"id\": \"a\", \"content\": \"保留的\", \"date\": \"2026-02-01\"}]}"));
        settings.Flush();
    }
    Open("ControllerScene");
    auto* controller = (*engine)->FindObjectOfType<MemoryBookPanelController>();
    ASSERT_TRUE(controller && controller->Panel());
    EXPECT_TRUE(controller->Panel()->IsPanelVisible());
    // Opening at once may save the panel, but never before the stored book was read: an empty book
    // written first would lose 保留的.
    EXPECT_TRUE((*engine)
                    ->Settings()
                    .GetString(MemoryBookPanel::MEMORY_BOOK_SAVE_KEY)
                    .contains(QStringLiteral("保留的")));
}

} // namespace
