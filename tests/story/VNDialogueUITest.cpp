/*
 * Drives the dialogue view through a small QML scene, from taps and choice clicks down to the
 * player's node index. Loading the scene in SetUp already starts the demo, so a test begins with
 * node 0 on show. Two taps then lead to node 2, the first choice, and a click on a choice button
 * picks the branch. The view is checked by its labels and buttons, the story by the player.
 */
#include "story/VNDialogueUI.h"
#include "UiFixture.h"
#include "story/VNDemoRunner.h"
#include "story/VNPlayer.h"
#include "ui/Button.h"
#include <QtQml/qqmlextensionplugin.h>

// Links the statically built plugin into the test binary, so that the import at the top of STORY
// can be resolved.
Q_IMPORT_QML_PLUGIN(Velmora_StoryPlugin)

namespace {

using namespace ZidAziReviri;

// The view and the demo as the story scene places them, with a template of choice buttons.
const QByteArray STORY = R"(import Velmora.Story
Item {
    width: 1080; height: 1920
    SceneObject {
        id: panel
        active: false
        Label { id: speaker; objectName: "speaker" }
        Button { objectName: "textButton"; width: 900; height: 300; Label { id: content; objectName: "content" } }
    }
    LayoutGroup { id: choices; objectName: "choices"; y: 1000; width: 800 }
    Component {
        id: choiceTemplate
        Button { height: 112; Label { font.pixelSize: 30 } }
    }
    VButton { id: again; objectName: "again"; active: false; onClicked: demo.StartDemo() }
    SceneObject {
        VNPlayer { id: player; objectName: "player" }
        VNDialogueUI {
            objectName: "view"
            dialoguePanel: panel; speakerText: speaker; contentText: content
            choicesRoot: choices; choiceButtonTemplate: choiceTemplate
        }
        VNDemoRunner { id: demo; objectName: "demo"; backToStartButton: again }
    }
})";

class StoryView : public UiTest::Fixture {
protected:
    void SetUp() override {
        Load(STORY);
        player = Find<VNPlayer>("player");
        view = Find<VNDialogueUI>("view");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use both
        // pointers without a check of their own.
        ASSERT_TRUE(player && view);
    }
    void Tap() { Find<Ui::Button>("textButton")->Click(); }
    QString Content() const { return Find<Ui::Label>("content")->Source(); }
    VNPlayer* player = nullptr;
    VNDialogueUI* view = nullptr;
};

TEST_F(StoryView, TheFirstNodeShowsBecauseTheViewListensBeforeTheDemoStarts) {
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Find<Ui::Label>("speaker")->Source(), QStringLiteral("系统"));
    EXPECT_TRUE(Content().startsWith(QStringLiteral("欢迎来到文游系统演示。")));
}

TEST_F(StoryView, ChoicesStandInListOrderAtTheBottomAndTapsWaitForThem) {
    Tap();
    Tap();
    const QList<QQuickItem*> buttons = view->ChoiceButtons();
    ASSERT_EQ(buttons.size(), 3);
    // One tick runs before heights and positions are read, which gives the layout group the chance
    // to place the new buttons.
    Ticks(1);
    const QStringList texts = {QStringLiteral("纯对话推进（线性剧情）"), QStringLiteral("选项分支（多结局）"),
                               QStringLiteral("多级分支（选项后再选项）")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->findChild<Ui::Label*>()->Source(), texts[i]);
        EXPECT_GE(buttons[i]->height(), 96);
        if (i > 0) {
            EXPECT_GT(buttons[i]->y(), buttons[i - 1]->y()) << "top to bottom in list order";
        }
    }
    Tap(); // a tap while choices show does nothing
    EXPECT_EQ(player->CurrentNodeIndex(), 2);
    // The third button is choice index 2 and leads to node 16, itself a choice with two entries.
    // The pointers in the list belong to the old choice and are not used after this click.
    qobject_cast<Ui::Button*>(buttons[2])->Click();
    EXPECT_EQ(player->CurrentNodeIndex(), 16);
    Ticks(1);
    EXPECT_EQ(view->ChoiceButtons().size(), 2);
}

TEST_F(StoryView, TheEndShowsBackToStartWhichPlaysAgainWithOneEndHandler) {
    auto* demo = Find<VNDemoRunner>("demo");
    int ends = 0;
    // Counts from before the second start, so the single end expected below also shows that
    // starting over a running story raises no end.
    player->OnEnd.Subscribe(nullptr, [&] { ++ends; });
    demo->StartDemo(); // a second start: still one end handler of the demo
    Tap();
    Tap();
    qobject_cast<Ui::Button*>(view->ChoiceButtons()[0])->Click();
    Tap();
    Tap();
    // Choice 0 leads to a line whose last node is 5. Two taps reach that node, which still waits
    // for its own tap, so the button must stay hidden until the third.
    EXPECT_FALSE(Find<Host::SceneObject>("again")->IsActiveSelf());
    Tap();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(Find<Host::SceneObject>("again")->IsActiveSelf());
    Find<Ui::Button>("again")->Click();
    EXPECT_FALSE(Find<Host::SceneObject>("again")->IsActiveSelf());
    EXPECT_EQ(player->CurrentNodeIndex(), 0);
}

} // namespace
