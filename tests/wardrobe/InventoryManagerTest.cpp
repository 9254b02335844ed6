/*
 * Drives the inventory manager through button presses on a small scene built in code and checks
 * what is worn, said, played and stored. A test calls `Build` to fill the manager's lists, then
 * `Begin` to start the scene, and only then looks items up by id or presses them. The rules for
 * putting on and taking off are rows of one parameterised test; storage, events, head looks, the
 * panel fade and the bubble skins have tests of their own. `Restart` from the fixture begins a
 * second run on the same stored settings, after which the scene must be built again.
 */
#include "wardrobe/InventoryManager.h"
#include "support/RowName.h"
#include "ui/GroupAlpha.h"
#include "wardrobe/WardrobeFixture.h"
#include <QDir>
#include <QFile>

using Category = InventoryManager::ItemCategory;

namespace {

/// A small wardrobe built in code: each item one object and one button.
class Wardrobe : public TestSupport::AppFixture {
protected:
    // `worn` is the flag the scene itself carries, which counts only as long as no outfit has been
    // stored.
    struct Spec {
        std::string id;
        Category category;
        QStringList needs = {};
        bool worn = false;
    };

    // Must run before `Begin`, so that the manager starts with its lists filled, and again after
    // each `Restart`, because `inventory` still points to the earlier run's manager until then.
    // The position of a spec within its category decides the item's stored bit.
    void Build(const std::vector<Spec>& specs, bool singleBackground = false) {
        inventory = new InventoryManager(scene.get());
        inventory->chatBubbleConfig.enableItemChangeMessages = true;
        inventory->chatBubbleConfig.chatWindow = window;
        inventory->buttonSpriteConfig.itemSelectedSprite = QUrl(QStringLiteral("qrc:/worn.svg"));
        inventory->backgroundCategory.allowMultipleSelection = !singleBackground;
        for (const Spec& s : specs) {
            auto* item = new InventoryItem(inventory);
            item->itemId = QString::fromStdString(s.id);
            item->itemObjects << new Host::SceneObject(scene.get());
            item->toggleButton = new Ui::Button(scene.get());
            item->requiredItemIds = s.needs;
            item->isEquipped = s.worn;
            List(s.category) << item;
        }
    }
    // Any category not named here falls through to the desk items, so a spec should use only the
    // five outfit categories.
    QList<InventoryItem*>& List(Category c) {
        switch (c) {
        case Category::Head:
            return inventory->headItems;
        case Category::Accessory:
            return inventory->accessoryItems;
        case Category::Tie:
            return inventory->tieItems;
        case Category::Background:
            return inventory->backgroundItems;
        default:
            return inventory->deskItemItems;
        }
    }
    // Null until the scene has started, because the manager's table is not filled before then.
    // `SceneItem` searches the lists directly for that reason.
    InventoryItem* Item(const char* id) const { return inventory->GetItemById(QString::fromUtf8(id)); }
    /// An item of the scene's lists, also before the start.
    InventoryItem* SceneItem(const char* id) const {
        for (auto* list : {&inventory->headItems, &inventory->accessoryItems, &inventory->tieItems,
                           &inventory->backgroundItems, &inventory->deskItemItems})
            for (InventoryItem* item : *list)
                if (item->itemId == QString::fromUtf8(id))
                    return item;
        return nullptr;
    }
    // Needs a started scene and a known id, since the result of the lookup is dereferenced.
    void Press(const char* id) { Item(id)->toggleButton->Click(); }
    // Lists the worn ids in table order, not in the order of the presses. Along the way it checks
    // that each worn item's first object is shown and its button is marked as selected. Items that
    // are not worn are not checked.
    QStringList Worn() const {
        QStringList out;
        for (const auto& [c, list] : inventory->itemsDict())
            for (const InventoryItem* item : *list)
                if (item->isEquipped) {
                    out << item->itemId;
                    EXPECT_TRUE(item->itemObjects.first()->IsActiveSelf()) << item->itemId.toStdString();
                    EXPECT_TRUE(item->toggleButton->IsSelected()) << item->itemId.toStdString();
                }
        return out;
    }
    // The odd default tells a value that was never stored from any outfit the tests store.
    int Stored() { return Settings().GetInt(QStringLiteral("InventoryStates"), -12345); }

    InventoryManager* inventory = nullptr;
};

// One rule: what the scene wears at the start, what is pressed, and what must be worn, said and
// played afterwards. `after` is in table order, while `lines` and `sounds` are in the order they
// happen.
struct RuleRow {
    const char* name;
    std::vector<const char*> worn; // besides the scene's
    std::vector<const char*> presses;
    QStringList after;
    QStringList lines;
    QStringList sounds;
};
VELMORA_ROW_PRINTS_ITS_NAME(RuleRow)

class EquipRules : public Wardrobe, public ::testing::WithParamInterface<RuleRow> {};

// Heads H1 H2; accessories A1, A2 (needs A1), A3 (needs A2), A4 (needs H1), A5, and C1/C2
// needing each other; ties T1 T2; backgrounds single choice B1 B2; the seal desk item.
TEST_P(EquipRules, Apply) {
    const RuleRow& row = GetParam();
    Build({{"H1", Category::Head},
           {"H2", Category::Head},
           {"A1", Category::Accessory},
           {"A2", Category::Accessory, {"A1"}},
           {"A3", Category::Accessory, {"A2", ""}},
           {"A4", Category::Accessory, {"H1"}},
           {"A5", Category::Accessory, {"nowhere"}},
           {"C1", Category::Accessory, {"C2"}},
           {"C2", Category::Accessory, {"C1"}},
           {"T1", Category::Tie},
           {"T2", Category::Tie},
           {"B1", Category::Background},
           {"B2", Category::Background},
           {"D1", Category::DeskItem}},
          true);
    // The manager has not started yet, so the flags are set on the scene's own items.
    for (const char* id : row.worn)
        SceneItem(id)->isEquipped = true;
    Begin();
    // Starting the scene may itself speak or play something. Both records are emptied so that the
    // row sees only what its presses cause.
    bubbles.texts.clear();
    TakeSounds();
    QStringList sounds;
    for (const char* id : row.presses) {
        Press(id);
        // Collected after each press, because `TakeSounds` reports only what is playing at that
        // moment and then stops it.
        sounds << TakeSounds();
    }
    EXPECT_EQ(Worn(), row.after);
    EXPECT_EQ(bubbles.texts, row.lines);
    EXPECT_EQ(sounds, row.sounds);
}

// Each row gives its name, the worn items, the presses, the outfit afterwards, the spoken lines
// and the sounds. In the dependants row A3 needs A2 and A2 needs A1, so pressing A1 takes off A3,
// then A2, then A1, each with its own line and sound. In the cycle row C1 and C2 need each other:
// C2 leaves first as a dependant of C1, and C1 is not visited a second time. Replacing a head is
// different, for A4 stays on although H1 goes. A refused item plays a sound but says nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, EquipRules,
    ::testing::Values(
        RuleRow{"TheOnlyTieStaysOn", {"T1"}, {"T1"}, {"T1"}, {}, {}},
        RuleRow{"AnotherTieSwapsThem",
                {"T1"},
                {"T2"},
                {"T2"},
                {"卸下了 T1", "装备了 T2"},
                {"chexiao", "xuanzhong"}},
        RuleRow{"OfTwoWornTiesOneComesOff", {"T1", "T2"}, {"T1"}, {"T2"}, {"卸下了 T1"}, {"chexiao"}},
        RuleRow{"HeadsAreSingleChoice",
                {"H1"},
                {"H2"},
                {"H2"},
                {"卸下了 H1", "装备了 H2"},
                {"chexiao", "xuanzhong"}},
        RuleRow{"TheWornHeadComesOff", {"H1"}, {"H1"}, {}, {"卸下了 H1"}, {"chexiao"}},
        RuleRow{"AMissingRequirementRefuses", {}, {"A2"}, {}, {}, {"chexiao"}},
        RuleRow{"AMetRequirementLetsItOn", {"A1"}, {"A2"}, {"A1", "A2"}, {"装备了 A2"}, {"xuanzhong"}},
        RuleRow{"AnUnknownRequirementCountsAsMet", {}, {"A5"}, {"A5"}, {"装备了 A5"}, {"xuanzhong"}},
        RuleRow{"DependantsLeaveFirstDeepestFirst",
                {"A1", "A2", "A3"},
                {"A1"},
                {},
                {"卸下了 A3", "卸下了 A2", "卸下了 A1"},
                {"chexiao", "chexiao", "chexiao"}},
        RuleRow{"ReplacingAHeadKeepsWhatRequiredIt",
                {"H1", "A4"},
                {"H2"},
                {"H2", "A4"},
                {"卸下了 H1", "装备了 H2"},
                {"chexiao", "xuanzhong"}},
        RuleRow{"ACycleOfRequirementsEnds",
                {"C1", "C2"},
                {"C1"},
                {},
                {"卸下了 C2", "卸下了 C1"},
                {"chexiao", "chexiao"}},
        RuleRow{"AccessoriesAreMultipleChoice", {"A1"}, {"A5"}, {"A1", "A5"}, {"装备了 A5"}, {"xuanzhong"}},
        RuleRow{"ASingleChoiceCategoryReplaces",
                {"B1"},
                {"B2"},
                {"B2"},
                {"卸下了 B1", "装备了 B2"},
                {"chexiao", "xuanzhong"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bit number is the item's position counted across all categories, so the two heads take bits
// 0 and 1 and the desk items carry on from bit 2.
TEST_F(Wardrobe, TheStoredIntegerHasOneBitPerPositionAndBit31ComesBack) {
    // Positions 0, 3, 4, 7 and 12 give 4249.
    std::vector<Spec> specs;
    // 33 items reach one position past a 32-bit integer. Only the first two are heads, which are
    // single choice; the rest are desk items, so many can be worn together.
    for (int i = 0; i < 33; ++i)
        specs.push_back({QStringLiteral("I%1").arg(i).toStdString(),
                         i < 2 ? Category::Head : Category::DeskItem,
                         {},
                         i == 0 || i == 3 || i == 4 || i == 7});
    Build(specs);
    Begin();
    EXPECT_EQ(Stored(), -12345) << "a first run stores nothing";
    Press("I12");
    // 1 + 8 + 16 + 128 from the scene's flags and 4096 for I12 make 4249.
    EXPECT_EQ(Stored(), 4249);
    Press("I31");
    Press("I32");
    // Bit 31 is the sign bit, so the stored number becomes -2147479399. I32 has no bit and leaves
    // no trace in it.
    EXPECT_EQ(Stored(), qint32(4249u | (1u << 31)));
    EXPECT_LT(Stored(), 0);

    Restart();
    // I3 must come back from bit 3 even though the scene no longer asks for it.
    specs[3].worn = false; // the scene's flags give way to the stored integer
    Build(specs);
    Begin();
    EXPECT_EQ(Worn(), (QStringList{"I0", "I3", "I4", "I7", "I12", "I31"})) << "I32 is never stored";
}

// The two items own bits 0 and 1. Bit 20 belongs to no item, must not disturb the start, and must
// still be there after the next save.
TEST_F(Wardrobe, BitsPastTheItemsAreIgnoredAndKept) {
    Settings().SetInt(QStringLiteral("InventoryStates"), qint32(0b1 | (1u << 20)));
    Build({{"H1", Category::Head}, {"T1", Category::Tie}});
    Begin();
    EXPECT_EQ(Worn(), QStringList{"H1"});
    Press("T1");
    // The stored number goes from 1048577 to 1048579: the tie adds bit 1 and bit 20 is carried
    // over.
    EXPECT_EQ(Stored(), qint32(0b11 | (1u << 20)));
}

TEST_F(Wardrobe, AStoredValueThatIsNoIntegerIsSetAsideAndTheFirstRunOutfitStays) {
    for (const QString& kind : {QStringLiteral("text"), QStringLiteral("float")}) {
        if (kind == QLatin1String("text"))
            Settings().SetString(QStringLiteral("InventoryStates"), QStringLiteral("全部脱掉"));
        else
            Settings().SetFloat(QStringLiteral("InventoryStates"), 3.5f);
        // The tie is worn by the scene's flag alone, so finding it on shows that the unreadable
        // value was not taken for an empty outfit.
        Build({{"H1", Category::Head}, {"T1", Category::Tie, {}, true}});
        Begin();
        EXPECT_EQ(Worn(), QStringList{"T1"}) << kind.toStdString() << ": the tie stays on";
        const QStringList aside =
            QDir((*engine)->DataRoot())
                .entryList({QStringLiteral("InventoryStates.unreadable-*")}, QDir::Files);
        EXPECT_FALSE(aside.isEmpty()) << kind.toStdString();
        // Removed so that the next round cannot pass on the file left by this one.
        for (const QString& name : aside)
            QFile::remove(QDir((*engine)->DataRoot()).filePath(name));
        Restart();
    }
}

TEST_F(Wardrobe, HandlersSeeTheItemOnAndTheOldStateAndOneThatThrowsStopsNothing) {
    Build({{"T1", Category::Tie, {}, true}, {"T2", Category::Tie}});
    Begin();
    // Nothing has been stored on this first run, so this is the default from `Stored`.
    const int before = Stored();
    QStringList seen;
    // Subscribed first, so that the second handler is reached only if the exception does not end
    // the round of calls.
    InventoryManager::OnItemEquipped().Subscribe(nullptr,
                                                 [](InventoryItem*) { throw std::runtime_error("x"); });
    // Notes the state at the moment of the call: the item is already on and its line already
    // spoken, but the stored integer is still the old one. A handler that reads the settings
    // therefore sees the outfit from before the press.
    InventoryManager::OnItemEquipped().Subscribe(nullptr, [&](InventoryItem* item) {
        seen << item->itemId << QString::number(item->isEquipped) << bubbles.texts.last()
             << QString::number(Stored());
    });
    TakeSounds();
    Press("T2");
    EXPECT_EQ(seen, (QStringList{"T2", "1", "装备了 T2", QString::number(before)}));
    EXPECT_EQ(TakeSounds(), (QStringList{"chexiao", "xuanzhong"})) << "the sound after the failed handler";
    // T1 at position 0 is off and T2 at position 1 is on, which gives 2.
    EXPECT_EQ(Stored(), 0b10) << "and the save";
    seen.clear();
    Press("T2");
    EXPECT_TRUE(seen.isEmpty()) << "taking off raises nothing";
}

TEST_F(Wardrobe, LookUpsFollowTheTableAndTheEquipByIdActsAsAPress) {
    Build({{"H1", Category::Head}, {"A1", Category::Accessory, {}, true}, {"A2", Category::Accessory}});
    EXPECT_FALSE(Item("A1")) << "nothing before the start";
    EXPECT_TRUE(SceneItem("A1"));
    Begin();
    // The five outfit categories. Skins are not in the table, so asking for the worn user bubbles
    // gives an empty list.
    EXPECT_EQ(inventory->itemsDict().size(), 5u);
    EXPECT_EQ(inventory->GetEquippedItems(Category::Accessory), QStringList{"A1"});
    EXPECT_TRUE(inventory->GetEquippedItems(Category::UserBubble).isEmpty());
    int raised = 0;
    InventoryManager::OnItemEquipped().Subscribe(nullptr, [&](InventoryItem*) { ++raised; });
    // Asking for an item that is already worn raises no event and leaves it on, as the display
    // string at the end confirms.
    inventory->EquipItemById(QStringLiteral("A1"));
    EXPECT_EQ(raised, 0);
    inventory->EquipItemById(QStringLiteral("A2"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(inventory->GetEquippedItemsDisplayString(), "A1, A2");
}

// An accessory may carry a separate set of objects for a given head. While that head is worn they
// replace the accessory's own objects; under any other head, or none, its own are shown.
TEST_F(Wardrobe, AHeadGivesAccessoriesTheirLookForItAndTakingItOffBringsTheirOwnBack) {
    Build({{"H1", Category::Head}, {"H2", Category::Head}, {"G", Category::Accessory, {}, true}});
    auto* look = new HeadSpriteOverride(inventory);
    look->headItemId = QStringLiteral("H1");
    look->overrideSpriteRenderers << new Host::SceneObject(scene.get());
    // Attached before the start, when `Item` would still return null, hence the direct access to
    // the list.
    inventory->accessoryItems[0]->headSpriteOverrides << look;
    Begin();
    Host::SceneObject* own = Item("G")->itemObjects.first();
    Host::SceneObject* underH1 = look->overrideSpriteRenderers.first();
    Press("H1");
    EXPECT_TRUE(underH1->IsActiveSelf());
    EXPECT_FALSE(own->IsActiveSelf());
    Press("H2");
    EXPECT_FALSE(underH1->IsActiveSelf());
    EXPECT_TRUE(own->IsActiveSelf()) << "no look of its own for H2";
    // The first press swaps H2 for H1 and the second takes H1 off again, which leaves no head at
    // all.
    Press("H1");
    Press("H1");
    EXPECT_EQ(inventory->CurrentHeadItemId(), "");
    EXPECT_TRUE(own->IsActiveSelf());
    EXPECT_FALSE(underH1->IsActiveSelf());
}

TEST_F(Wardrobe, TheOpenPanelBlocksInputFromItsFirstFrameAndPressesDuringAFadeAreIgnored) {
    Build({{"H1", Category::Head}});
    auto* panel = new Host::SceneObject(scene.get());
    inventory->panelConfig.panelObject = panel;
    inventory->panelConfig.openButton = new Ui::Button(scene.get());
    inventory->panelConfig.closeButton = new Ui::Button(scene.get());
    Begin();
    EXPECT_FALSE(panel->IsActiveSelf());
    inventory->panelConfig.openButton->Click();
    EXPECT_TRUE(inventory->IsFadeAnimating());
    // Input is blocked as soon as the button is clicked, before any frame of the fade has run, so
    // nothing behind the panel can be pressed while it is still faint.
    EXPECT_TRUE(Ui::GroupAlpha::Find(panel)->BlocksInput());
    // Comes while the fade-in is running and must be dropped, not remembered for later. The same
    // click after the fade does close the panel.
    inventory->panelConfig.closeButton->Click();
    engine->Step(0.4);
    EXPECT_TRUE(inventory->IsPanelOpen()) << "the close during the fade-in was ignored";
    EXPECT_EQ(Ui::GroupAlpha::Find(panel)->Alpha(), 1);
    inventory->panelConfig.closeButton->Click();
    engine->Step(0.4);
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_FALSE(Ui::GroupAlpha::Find(panel)->BlocksInput());
}

// Each skin has a flag of its own in the settings, apart from the outfit's integer. The start
// picks the first skin in list order whose flag is set.
TEST_F(Wardrobe, SkinsChooseTheFirstAtFirstRunAndStoreTheirFlagsOnAChoice) {
    Build({{"H1", Category::Head}});
    for (const char* id : {"plain", "mint", "tea"}) {
        auto* skin = new ChatBubbleTemplateItem(inventory);
        skin->bubbleId = QString::fromLatin1(id);
        skin->toggleButton = new Ui::Button(scene.get());
        inventory->userBubbleItems << skin;
    }
    // Stored before `Begin`, because the choice is made when the scene starts.
    Settings().SetInt(QStringLiteral("Velmora_UserBubble_mint"), 1);
    Settings().SetInt(QStringLiteral("Velmora_UserBubble_tea"), 1);
    Begin();
    EXPECT_EQ(inventory->GetCurrentUserBubble()->bubbleId, "mint") << "of two stored, the first";
    TakeSounds();
    inventory->userBubbleItems[2]->toggleButton->Click();
    EXPECT_EQ(inventory->GetCurrentUserBubble()->bubbleId, "tea");
    // Choosing tea clears the flag of mint and also writes a 0 for plain, which had no stored flag
    // before.
    EXPECT_EQ(Settings().GetInt(QStringLiteral("Velmora_UserBubble_mint"), -1), 0);
    EXPECT_EQ(Settings().GetInt(QStringLiteral("Velmora_UserBubble_plain"), -1), 0);
    EXPECT_EQ(TakeSounds(), (QStringList{"chexiao", "xuanzhong"}));
    inventory->userBubbleItems[2]->toggleButton->Click();
    EXPECT_TRUE(TakeSounds().isEmpty()) << "the chosen skin again does nothing";
    EXPECT_EQ(Settings().GetInt(QStringLiteral("InventoryStates"), -1), -1) << "skins leave the outfit alone";
}

} // namespace
