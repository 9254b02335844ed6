/*
 * Loads the real main scene into an offscreen window and checks it against the wardrobe table, the
 * unlock rules and the answer book, then sends mouse input through the window to see what covers
 * what. Two smaller parts follow: the accessory toggles in a test scene of their own, and a
 * restart of the main scene that must show the chosen bubble skins again. The tests find buttons
 * and items by object name in the visual tree, so renaming one in the scene affects them. The
 * engine's clock is stepped by hand, and fades need enough steps before their result can be read.
 */
#include "answerbook/BuiltInTables.h"
#include "app/QmlPlugins.h"
#include "character/AnimController.h"
#include "chat/ChatBubbleView.h"
#include "chat/ChatDataManager.h"
#include "chat/SystemSettingsPanel.h"
#include "host/SceneManager.h"
#include "platform/AudioEngine.h"
#include "support/TestEngine.h"
#include "ui/SceneLabels.h"
#include "unlocks/ClickUnlockManager.h"
#include "unlocks/KeywordUnlockManager.h"
#include "unlocks/LinkageUnlockManager.h"
#include "wardrobe/AccessoryManager.h"
#include "wardrobe/CompanionManager.h"
#include "wardrobe/InventoryManager.h"
#include "wardrobe/WardrobeTable.h"
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Kept outside the fixture because a Qt message handler is a plain function without an object of
// its own. `SetUp` empties it for each test.
QStringList problems;
// Collects what Qt reports from warning level on, while debug messages fall below the threshold.
// Messages of the audio libraries are dropped, since they depend on the machine's sound setup.
void Capture(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type >= QtWarningMsg && !text.contains(QLatin1String("ALSA")) &&
        !text.contains(QLatin1String("AL lib")))
        problems << text;
}

/// The real main scene in an offscreen window.
struct MainScene : ::testing::Test {
    // A day without login rewards, so that only the rules' own rows open anything.
    TestSupport::TestEngine engine{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    QQuickWindow window;
    QtMessageHandler previous = nullptr;
    InventoryManager* wardrobe = nullptr;

    void SetUp() override {
        problems.clear();
        // Installed before the scene is loaded, so that warnings from loading are caught as well.
        previous = qInstallMessageHandler(Capture);
        engine->SetService<Platform::AudioEngine>(
            std::make_shared<Platform::AudioEngine>(Platform::AudioEngine::Mode::Loopback));
        // The limits for text and button sizes further down are pixels at this window size.
        window.resize(1080, 1920);
        engine->SetRoots(window.contentItem(), nullptr);
        ASSERT_TRUE(engine->Scenes().LoadScene(QStringLiteral("MainScene")));
        engine.Step(1.2); // the login overlay fades once the platform's check has passed
        wardrobe = engine->FindObjectOfType<InventoryManager>();
        ASSERT_TRUE(wardrobe);
    }
    // The handler is global to the process, so it must be put back. GoogleTest calls this even
    // when an assertion in `SetUp` has failed.
    void TearDown() override { qInstallMessageHandler(previous); }

    /// Every button of the visual tree, shown or not.
    QList<Ui::Button*> Buttons() const {
        // Walks the tree with a stack instead of recursion. The last child is visited first, so
        // the order of the result is not the drawing order.
        QList<Ui::Button*> out;
        QList<QQuickItem*> todo{window.contentItem()};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeLast();
            if (auto* b = qobject_cast<Ui::Button*>(item))
                out << b;
            todo << item->childItems();
        }
        return out;
    }
    QQuickItem* Item(const QString& name) const {
        QList<QQuickItem*> todo{window.contentItem()};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeLast();
            if (item->objectName() == name)
                return item;
            todo << item->childItems();
        }
        return nullptr;
    }
    // Null when no button has this name, so a misspelt name shows up as a null dereference where
    // the result is used unchecked.
    Ui::Button* Named(const QString& name) const {
        for (Ui::Button* b : Buttons())
            if (b->objectName() == name)
                return b;
        return nullptr;
    }
};

TEST_F(MainScene, EveryItemSkinAndLockCarriesItsNumberFromTheTableInStoredOrder) {
    // Counts on through all categories, as the stored integer does. An item that moves within a
    // list or to another category would change the meaning of outfits already saved, which is what
    // the comparison with the table's order guards against.
    qsizetype position = 0;
    const auto table = WardrobeTable::Items();
    for (const auto& [category, list] : wardrobe->itemsDict())
        for (const InventoryItem* item : *list) {
            // Stops the test before the index would run past the table.
            ASSERT_LT(size_t(position), table.size());
            const WardrobeTable::Entry& e = table[size_t(position++)];
            const QString id = QString::fromUtf8(e.itemId);
            EXPECT_EQ(item->itemId, id) << "position " << position - 1;
            EXPECT_EQ(category, e.category) << e.itemId;
            ASSERT_TRUE(item->toggleButton) << e.itemId;
            EXPECT_EQ(item->toggleButton->objectName(), "item_" + id);
            EXPECT_EQ(item->toggleButton->buttonId, e.itemButton) << e.itemId;
            Ui::Button* lock = Named("lock_" + id);
            ASSERT_TRUE(lock) << e.itemId;
            EXPECT_EQ(lock->buttonId, e.lockButton) << e.itemId;
            // Free items are open; the companion clock opens its two; the rest stay locked.
            // The badge, string lights and memo board stay in place behind their locks.
            const bool companion = id == QStringLiteral("条纹领带") || id == QStringLiteral("围巾");
            const bool covered =
                QStringList{QStringLiteral("工牌"), QStringLiteral("灯串"), QStringLiteral("便签板")}
                    .contains(id);
            // An open item shows its button, and a covered one shows it beneath the lock. Only a
            // free item can be pressed, so a covered button is visible but not interactable.
            EXPECT_EQ(item->toggleButton->IsActiveSelf(), e.free || covered) << e.itemId;
            EXPECT_EQ(item->toggleButton->Interactable(), e.free) << e.itemId;
            EXPECT_EQ(lock->IsActiveSelf(), !e.free) << e.itemId << (companion ? " (by the clock)" : "");
            EXPECT_FALSE(lock->objectName().isEmpty());
        }
    // Together with the check inside the loop this rules out both surplus and missing items.
    EXPECT_EQ(size_t(position), table.size());
    // The outfit is stored as one bit per position in a 32-bit integer, so a 33rd item could not
    // be saved.
    EXPECT_LE(position, 32);
    for (const auto& s : WardrobeTable::Skins()) {
        const QString side =
            s.side == ItemCategory::UserBubble ? QStringLiteral("user") : QStringLiteral("ai");
        Ui::Button* button = Named(QStringLiteral("skin_%1_%2").arg(side, QString::fromUtf8(s.bubbleId)));
        ASSERT_TRUE(button) << s.bubbleId;
        EXPECT_EQ(button->buttonId, s.button);
        // A lock number of 0 marks a skin without a lock, which must be shown from the start.
        EXPECT_EQ(button->IsActiveSelf(), s.lockButton == 0) << s.bubbleId;
    }
    // Covers the whole tree, hidden buttons included, and not only the ones in the table. A button
    // numbered 0 has no number and may occur any number of times.
    QSet<int> numbers;
    for (Ui::Button* b : Buttons()) {
        if (b->buttonId == 0)
            continue;
        EXPECT_FALSE(numbers.contains(b->buttonId)) << "number " << b->buttonId << " used twice";
        numbers.insert(b->buttonId);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

TEST_F(MainScene, EveryLockTellsTheRuleOfItsRow) {
    // Each configured row's threshold (or keyword) stands in its item's hint.
    QHash<QString, QString> expected;
    // Cuts the five characters of the "item_" prefix off the button's name to get the id, so
    // "item_围巾" gives "围巾". It gives a usable id only for buttons named that way.
    auto hintOf = [](const Ui::Button* target) {
        return WardrobeCatalog().Hint(target->objectName().mid(5));
    };
    for (const auto* c : engine->FindObjectOfType<Backpack::ClickUnlockManager>()->Rows()) {
        // Each mode counts against a threshold of its own, and the hint must quote the one that
        // applies.
        const int n =
            c->unlockMode == Backpack::ClickUnlockTypes::TotalOfThreeParts ? c->requiredTotalCountOfThreeParts
            : c->unlockMode == Backpack::ClickUnlockTypes::PomodoroTotal   ? c->requiredPomodoroTotalCount
                                                                           : c->requiredClickCount;
        EXPECT_TRUE(hintOf(c->targetButton).contains(QString::number(n))) << c->unlockItemName.toStdString();
    }
    auto* keywords = engine->FindObjectOfType<Backpack::KeywordUnlockManager>();
    int items = 0;
    for (const auto* c : keywords->unlockConditions) {
        // A name starting with "skin_" would be cut in the wrong place by `hintOf`.
        if (!c->targetButton->objectName().startsWith(QStringLiteral("item_")))
            continue; // the skins' hints live with the skins
        ++items;
        const QString hint = hintOf(c->targetButton);
        // A row that counts must show its number, and a row with a single keyword must show that
        // word. With several keywords and no count the wanted text is empty, which any hint
        // contains, so nothing is asked of it.
        const QString want = c->requireCountEnabled || c->keywords.isEmpty()
                                 ? QString::number(c->requiredCount)
                             : c->keywords.size() == 1 ? c->keywords.first()
                                                       : QString();
        EXPECT_TRUE(hint.contains(want)) << c->unlockItemName.toStdString();
    }
    // Shows that the filter above did not skip the item rows. The keyword test below expects seven
    // rows, so two belong to skins.
    EXPECT_EQ(items, 5);
    for (const auto* c : keywords->accessoryPrerequisiteConditions)
        EXPECT_TRUE(hintOf(c->targetButton).contains(QString::number(c->requiredDialogCount)));
    // The hint has to name every prerequisite item, not just one of them.
    for (const auto* c : engine->FindObjectOfType<Backpack::LinkageUnlockManager>()->unlockConditions)
        for (const Ui::Button* p : c->prerequisiteButtons)
            EXPECT_TRUE(hintOf(c->targetButton).contains(p->objectName().mid(5)))
                << p->objectName().toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

TEST_F(MainScene, TheKeywordRowsListTheAnswerBooksOwnKeywords) {
    const QList<Backpack::KeywordConfig> book = Backpack::BuiltInKeywordConfigs();
    // Joins the keywords of several answer book entries in the order given. The numbers start at 1
    // and the list at 0, so 7 reads `book[6]`. The order matters, because the lists are later
    // compared element by element.
    auto rows = [&](std::initializer_list<int> numbers) {
        QStringList out;
        for (int n : numbers)
            out << book[n - 1].keywords;
        return out;
    };
    const QHash<QString, QStringList> expected{{QStringLiteral("颜表情头"), rows({7, 8, 9, 10})},
                                               {QStringLiteral("蝴蝶结"), {QStringLiteral("可爱")}},
                                               {QStringLiteral("鱼领带"), rows({12})},
                                               {QStringLiteral("挂画"), {}},
                                               {QStringLiteral("桌面配饰"), rows({13})},
                                               {QStringLiteral("对话框"), rows({15})},
                                               {QStringLiteral("新春"), rows({16})}};
    const auto* keywords = engine->FindObjectOfType<Backpack::KeywordUnlockManager>();
    // Checked first, because the loop alone would not notice a missing row. A row under an unknown
    // name gets an empty list to compare with and fails if it has keywords.
    ASSERT_EQ(keywords->unlockConditions.size(), expected.size());
    for (const auto* c : keywords->unlockConditions)
        EXPECT_EQ(c->keywords, expected.value(c->unlockItemName)) << c->unlockItemName.toStdString();
}

TEST_F(MainScene, AnotherHeadHidesThePillowWithItsScarfAndKnotUntilItComesOff) {
    QList<QQuickItem*> pillow;
    // The parts that together make up the pillow; they must vanish and return as one.
    for (const char* name :
         {"slot_head", "slot_scarf", "slot_blush", "slot_eyes", "slot_brows", "slot_mouth"}) {
        QQuickItem* slot = Item(QString::fromLatin1(name));
        ASSERT_TRUE(slot) << name;
        pillow << slot;
    }
    // Counts afresh at each call. `isVisible` also takes hidden parents into account, so it does
    // not matter whether a slot or something above it was hidden.
    auto shown = [&] {
        return std::count_if(pillow.begin(), pillow.end(), [](auto* s) { return s->isVisible(); });
    };
    EXPECT_EQ(shown(), pillow.size());
    Named(QStringLiteral("open_wardrobe"))->Click();
    engine.Step(0.5);
    for (const char* head : {"纸袋头", "颜表情头", "闹钟头", "月亮灯头"}) {
        wardrobe->EquipItemById(QString::fromUtf8(head));
        EXPECT_EQ(shown(), 0) << head;
    }
    // Each head replaced the one before, so taking off the last leaves none.
    wardrobe->UnequipItemById(QStringLiteral("月亮灯头"));
    EXPECT_EQ(shown(), pillow.size()) << "no head worn: the pillow is back";
}

TEST_F(MainScene, TheFullScreenChatCoversTheSideButtons) {
    Named(QStringLiteral("fullScreenButton"))->Click();
    engine.Step(1);
    // The music button lies wholly beneath the full-screen chat: a press there is the chat's.
    Ui::Button* open = Named(QStringLiteral("open_music"));
    int presses = 0;
    // Listens for the press itself, which would arrive even if no click followed.
    QObject::connect(open, &Ui::Button::pointerDown, open, [&] { ++presses; });
    const QPoint centre = open->mapToScene(QPointF(open->width() / 2, open->height() / 2)).toPoint();
    // Sent to the window, so Qt decides which item receives it, as with a real press. Calling
    // `Click` on the button would bypass whatever lies on top.
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
    engine.Step(1);
    EXPECT_EQ(presses, 0);
}

TEST_F(MainScene, EveryPageOfTheWardrobeHasReadableTextAndButtonsBigEnoughToTouch) {
    Named(QStringLiteral("open_wardrobe"))->Click();
    engine.Step(0.5);
    QQuickItem* panel = Item(QStringLiteral("wardrobePanel"));
    ASSERT_TRUE(panel);
    for (const char* tab : {"Head", "Accessory", "Tie", "Background", "DeskItem", "UserBubble", "AiBubble"}) {
        Named(QStringLiteral("tab_") + QLatin1String(tab))->Click();
        int labels = 0;
        for (Ui::Label* label : Ui::LabelsBelow(panel))
            if (label->isVisible() && !label->text().isEmpty()) {
                ++labels;
                // Takes the label's own scale into account, so a 40 pixel font at scale 0.75 just
                // passes with 30. The scale of its parents is not included.
                EXPECT_GE(label->font().pixelSize() * label->scale(), 30)
                    << tab << " " << label->text().toStdString();
            }
        // Without this a page that shows no text at all would pass.
        EXPECT_GT(labels, 0) << tab;
        for (Ui::Button* b : Buttons())
            if (b->isVisible() && panel->isAncestorOf(b)) {
                EXPECT_GE(b->width(), 96) << tab << " " << b->objectName().toStdString();
                EXPECT_GE(b->height(), 96) << tab << " " << b->objectName().toStdString();
            }
    }
}

TEST_F(MainScene, TheNeonSunglassesShakeTheirFaceYetTheClickLandsAndPutsThemOn) {
    Named(QStringLiteral("open_wardrobe"))->Click();
    engine.Step(0.5);
    Named(QStringLiteral("tab_Accessory"))->Click();
    Ui::Button* neon = Named(QStringLiteral("item_荧光墨镜"));
    ASSERT_TRUE(neon && neon->IsActiveInHierarchy());
    // The shaking part is expected to be the button's first child, so another item placed before
    // it in the scene would break this lookup.
    QQuickItem* face = neon->childItems().first();
    const QPointF rest = face->position(), place = neon->position();
    const QPoint centre = neon->mapToScene(QPointF(neon->width() / 2, neon->height() / 2)).toPoint();
    // Pressed and held, so that the shake can be observed before the click is complete.
    QTest::mousePress(&window, Qt::LeftButton, {}, centre);
    engine.Ticks(3);
    EXPECT_NE(face->position(), rest) << "the face shakes";
    // If the button itself moved, the release could fall outside it and the click would be lost.
    EXPECT_EQ(neon->position(), place) << "the button stays under the pointer";
    // Released at the same point, which completes the click. The refusal is only for show: the
    // glasses are on afterwards.
    QTest::mouseRelease(&window, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(wardrobe->GetItemById(QStringLiteral("荧光墨镜"))->isEquipped);
    engine.Step(0.5);
    EXPECT_EQ(face->position(), rest);
}

// A panel that opens while Brimmo is held (a timed one, or a second finger's tap) ends the
// touch as a release would; the release under the panel is ignored, and once it closes the
// touch works again.
TEST_F(MainScene, APanelOpeningWhileBrimmoIsHeldEndsTheTouch) {
    QQuickItem* sleeve = Item(QStringLiteral("sleeveTouch"));
    auto* touch = engine->FindObjectOfType<AnimController>();
    auto* settings = engine->FindObjectOfType<DeepSeek::SystemSettingsPanel>();
    ASSERT_TRUE(sleeve && touch && settings);
    const QPoint at = sleeve->mapToScene(QPointF(sleeve->width() / 2, sleeve->height() / 2)).toPoint();
    QTest::mousePress(&window, Qt::LeftButton, {}, at);
    engine.Ticks(1);
    ASSERT_TRUE(touch->isBeingTouched);
    // Opened by a direct call while the mouse button is still down, so no release comes before it.
    settings->ShowPanel();
    engine.Ticks(2);
    EXPECT_FALSE(touch->isBeingTouched);
    // Falls under the open panel. It also frees the mouse button, so that the press further down
    // is a new one.
    QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
    settings->ClosePanel();
    // Leaves the panel time to close, since it would otherwise still cover the sleeve.
    engine.Step(1.5);
    QTest::mousePress(&window, Qt::LeftButton, {}, at);
    engine.Ticks(1);
    EXPECT_TRUE(touch->isBeingTouched);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
    engine.Ticks(1);
    EXPECT_FALSE(touch->isBeingTouched);
}

} // namespace

namespace {

/// The older accessory toggles in their test scene.
struct Accessories : ::testing::Test {
    std::unique_ptr<TestSupport::TestEngine> engine;
    QQuickWindow window;
    QTemporaryDir dir;

    // Starts a run of the test scene. A null text, the default, leaves the setting untouched,
    // while an empty but non-null text would be written. The setting goes in before the scene is
    // loaded, so that the toggles find it when they start.
    void Load(const QString& stored = {}) {
        engine = std::make_unique<TestSupport::TestEngine>(QDateTime(QDate(2026, 2, 14), QTime(9, 0)),
                                                           dir.path(), true);
        if (!stored.isNull())
            (*engine)->Settings().SetString(QStringLiteral("AccessoryStates"), stored);
        (*engine)->SetRoots(window.contentItem(), nullptr);
        (*engine)->Scenes().SetScenePrefix(QStringLiteral("qrc:/tests/wardrobe/"));
        ASSERT_TRUE((*engine)->Scenes().LoadScene(QStringLiteral("AccessoryScene")));
        engine->Ticks(1);
    }
    // Returns the first item of that name, or null if it is of another type or does not exist.
    // Most callers use the result unchecked.
    template <class T> T* Find(const char* name) const {
        QList<QQuickItem*> todo{window.contentItem()};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeLast();
            if (item->objectName() == QLatin1String(name))
                return qobject_cast<T*>(item);
            todo << item->childItems();
        }
        return nullptr;
    }
    bool Worn(const char* name) const { return Find<Host::SceneObject>(name)->IsActiveSelf(); }
};

// The stored text has one character per toggle: hat, scarf, pin. With "1" only the hat is decided
// by it; the scarf stays on and the pin off as the scene has them.
TEST_F(Accessories, AShortStoredTextWearsWhatItSaysAndLeavesTheRestAsTheSceneSetIt) {
    Load(QStringLiteral("1"));
    EXPECT_TRUE(Worn("hat"));
    EXPECT_TRUE(Worn("scarf"));
    EXPECT_FALSE(Worn("pin"));
    Find<Ui::Button>("openButton")->Click();
    engine->Step(0.5);
    Find<Ui::Button>("pinButton")->Click();
    EXPECT_TRUE(Worn("pin"));
    EXPECT_TRUE(Worn("stray")) << "a toggle switches an object outside the character too";
    // The scarf's state from the scene is written out too, so the short text grows to full length
    // with the first change.
    EXPECT_EQ((*engine)->Settings().GetString(QStringLiteral("AccessoryStates")), "111");
    Find<Ui::Button>("hatButton")->Click();
    EXPECT_EQ((*engine)->Settings().GetString(QStringLiteral("AccessoryStates")), "011");
}

TEST_F(Accessories, ThePanelCrossFadesOnceAndIgnoresPressesDuringTheFade) {
    Load();
    auto* manager = (*engine)->FindObjectOfType<AccessoryManager>();
    auto* panel = Find<Host::SceneObject>("accessoryPanel");
    EXPECT_FALSE(panel->IsActiveSelf());
    // The first click starts the fade. The second and the close arrive while it runs and must have
    // no effect, neither now nor once it ends.
    Find<Ui::Button>("openButton")->Click();
    Find<Ui::Button>("openButton")->Click();
    Find<Ui::Button>("closeButton")->Click();
    EXPECT_TRUE(manager->IsFading());
    engine->Step(0.5);
    EXPECT_TRUE(panel->IsActiveSelf()) << "the close during the fade was dropped";
    EXPECT_FALSE(manager->IsFading());
    // The fixed layer fades against the panel: 0 while the panel is open, 1 again once it has
    // closed.
    EXPECT_EQ(manager->fixedLayerAlphaGroup->Alpha(), 0);
    Find<Ui::Button>("closeButton")->Click();
    engine->Step(0.5);
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_EQ(manager->fixedLayerAlphaGroup->Alpha(), 1);
}

} // namespace

namespace {

// The item of each bubble in the chat's content, in order.
QList<QQuickItem*> ChatBubbles(Host::Engine& engine) {
    auto* view = engine.FindObjectOfType<DeepSeek::ChatBubbleView>();
    QQuickItem* content = view && view->chatScroll ? view->chatScroll->Content() : nullptr;
    return content ? content->childItems() : QList<QQuickItem*>{};
}

TEST(MainSceneRestart, RestoredBubblesWearTheSkinsChosenBeforeTheRestart) {
    QTemporaryDir dir;
    for (int run = 0; run < 2; ++run) {
        // Created inside the loop, so the first run's engine is gone before the second one opens
        // the same folder.
        TestSupport::TestEngine engine(QDateTime(QDate(2026, 2, 14), QTime(9, 0)), dir.path(), true);
        engine->SetService<Platform::AudioEngine>(
            std::make_shared<Platform::AudioEngine>(Platform::AudioEngine::Mode::Loopback));
        QQuickWindow window;
        window.resize(1080, 1920);
        engine->SetRoots(window.contentItem(), nullptr);
        auto& settings = engine->Settings();
        if (run == 0) {
            // The skins must be stored before the scene is loaded, because they are picked when it
            // starts. The default is switched off on both sides, since with two flags set the
            // first in the list would win.
            settings.SetInt(QStringLiteral("Velmora_UserBubble_默认"), 0);
            settings.SetInt(QStringLiteral("Velmora_UserBubble_奶茶"), 1);
            settings.SetInt(QStringLiteral("Velmora_AiBubble_默认"), 0);
            settings.SetInt(QStringLiteral("Velmora_AiBubble_对话框"), 1);
            settings.Save();
        }
        ASSERT_TRUE(engine->Scenes().LoadScene(QStringLiteral("MainScene")));
        engine.Step(1);
        if (run == 0) {
            // One message from the user and one from the other side, so that the second run has a
            // bubble of each kind to restore.
            DeepSeek::ChatDataManager::Instance()->SaveMessageImmediately(QStringLiteral("奶茶色的我"), true);
            DeepSeek::ChatDataManager::Instance()->SaveMessageImmediately(QStringLiteral("蓝色的我"), false);
            engine->Quit();
            continue;
        }
        QStringList fills;
        for (QQuickItem* bubble : ChatBubbles(*engine))
            fills << bubble->property("fill").toString();
        // Looks only at the last two bubbles, so anything shown before them does not matter. The
        // user's colour comes first, in the order the messages were saved.
        EXPECT_EQ(fills.mid(fills.size() - 2), QStringList({"#f0dfc6", "#dbe6f0"}));
    }
}

} // namespace
