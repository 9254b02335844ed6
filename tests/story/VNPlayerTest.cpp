/*
 * Tests the story player without a view: it plays a scenario, feeds it taps and choices, and reads
 * back the events it raised. A Recorder subscribes before Play, because the first node is entered
 * during that call. The table of paths walks the demo to its endings, while the other tests cover
 * input that doesn't fit the current node and hand-made scenarios with odd links.
 */
#include "story/VNPlayer.h"
#include "support/RowName.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

namespace {

using namespace ZidAziReviri;

// A player with a record of what it said.
struct Recorder {
    // The handlers capture this, so a Recorder must neither move nor go away while its player can
    // still raise events.
    explicit Recorder(VNPlayer& p) {
        p.OnNodeEnter.Subscribe(nullptr, [this](int i) { entered.push_back(i); });
        p.OnChoices.Subscribe(nullptr, [this](const QList<VNChoice>& c) { choices = int(c.size()); });
        p.OnEnd.Subscribe(nullptr, [this] { ++ends; });
    }
    std::vector<int> entered;
    int choices = 0;
    int ends = 0;
};

struct DemoPath {
    const char* name;
    const char* steps; ///< "t" a tap, a digit the choice of that index
    int lastNode;      ///< the node shown before the end
};
VELMORA_ROW_PRINTS_ITS_NAME(DemoPath)

class DemoPathTest : public ::testing::TestWithParam<DemoPath> {};

// Checks before each step that the story still runs, so a path that is too long fails at the step
// where it ended and not at the final comparison.
TEST_P(DemoPathTest, EndsOnceAfterItsLastNode) {
    TestSupport::TestEngine engine;
    VNPlayer player;
    Recorder r(player);
    player.Play(std::make_shared<const VNScenario>(BuildDemo()));
    ASSERT_EQ(r.entered, std::vector<int>{0});
    for (const char* s = GetParam().steps; *s; ++s) {
        ASSERT_EQ(r.ends, 0) << "ended early at step " << (s - GetParam().steps);
        // A digit is turned into its index: '2' - '0' gives 2. Two digits in a row are two
        // choices, so "tt21" taps to node 2, takes choice 2 to node 16 and there choice 1 to node
        // 18.
        if (*s == 't')
            player.Continue();
        else
            player.SelectChoice(*s - '0');
    }
    EXPECT_EQ(r.entered.back(), GetParam().lastNode);
    EXPECT_EQ(r.ends, 0) << "the last node waits for its tap";
    player.Continue();
    EXPECT_EQ(r.ends, 1);
    EXPECT_FALSE(player.IsPlaying());
    // A story that runs out keeps its last index, unlike Stop, which sets it to -1. IsPlaying
    // tells whether a story runs, not the index.
    EXPECT_EQ(player.CurrentNodeIndex(), GetParam().lastNode) << "the index stays on the last node";
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoPathTest,
                         ::testing::Values(DemoPath{"Linear", "tt0tt", 5}, DemoPath{"BranchA", "tt10tt", 9},
                                           DemoPath{"BranchB", "tt11tt", 12},
                                           DemoPath{"BranchC", "tt12tt", 15},
                                           DemoPath{"LeftThenOn", "tt200", 19},
                                           DemoPath{"LeftThenBack", "tt201", 20},
                                           DemoPath{"Right", "tt21", 18}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VNPlayer, TheDemoHas21NodesAndActionsThatDoNotFitAreIgnored) {
    TestSupport::TestEngine engine;
    const VNScenario demo = BuildDemo();
    EXPECT_EQ(demo.scenarioName, QStringLiteral("文游系统演示"));
    EXPECT_EQ(demo.nodes.size(), 21);
    VNPlayer player;
    Recorder r(player);
    player.Stop(); // idle: nothing
    EXPECT_EQ(r.ends, 0);
    player.Play(std::make_shared<const VNScenario>(demo));
    player.SelectChoice(0); // a dialogue node takes no choice
    EXPECT_EQ(player.CurrentNodeIndex(), 0);
    player.Continue();
    player.Continue();
    ASSERT_EQ(player.CurrentNodeIndex(), 2);
    EXPECT_EQ(r.choices, 3);
    player.Continue(); // a choice node takes no tap
    // The node has three choices, so 3 and -1 lie just outside the valid range 0 to 2 on either
    // side.
    player.SelectChoice(3);
    player.SelectChoice(-1);
    EXPECT_EQ(player.CurrentNodeIndex(), 2);
    player.Stop();
    EXPECT_EQ(r.ends, 1);
    EXPECT_EQ(player.CurrentNodeIndex(), -1);
}

// Builds a choice node with an empty choice list, which the player enters and leaves at once for
// the given index.
VNNode Passing(int next) {
    VNNode n;
    n.type = VNNodeType::Choice;
    n.content = QStringLiteral("…");
    n.nextNodeIndex = next;
    return n;
}

TEST(VNPlayer, ChoiceNodesWithoutChoicesMoveOnAndALoopEndsWithAWarning) {
    TestSupport::TestEngine engine;
    VNPlayer player;
    Recorder r(player);
    VNScenario chain;
    VNNode last;
    last.content = QStringLiteral("到了");
    // Node 0 points to 4, 4 to 2 and 2 to 3, where the plain node waits for a tap. Node 1 is never
    // entered, which shows that the links count and not the list order.
    chain.nodes = {Passing(4), Passing(-1), Passing(3), last, Passing(2)};
    player.Play(std::make_shared<const VNScenario>(chain));
    EXPECT_EQ(r.entered, (std::vector<int>{0, 4, 2, 3}));
    EXPECT_EQ(r.ends, 0);

    VNScenario loop;
    loop.scenarioName = QStringLiteral("绕圈");
    loop.nodes = {Passing(1), Passing(0)};
    player.Play(std::make_shared<const VNScenario>(loop));
    // The chain was still waiting on its last node when this story replaced it. The one end
    // counted here is therefore the loop's own.
    EXPECT_EQ(r.ends, 1);
    EXPECT_FALSE(player.IsPlaying());
    // Four entries come from the chain. The loop may add its start node and one move for each of
    // its two nodes, three at most.
    EXPECT_LE(r.entered.size(), 4u + 3u) << "at most one move per node";

    VNScenario pastTheEnd;
    pastTheEnd.nodes = {Passing(7)};
    player.Play(std::make_shared<const VNScenario>(pastTheEnd));
    // Index 7 lies outside a list of one node, and such a link ends the story.
    EXPECT_EQ(r.ends, 2);

    player.Play(std::make_shared<const VNScenario>(VNScenario{}));
    EXPECT_EQ(r.ends, 2) << "a story without nodes does not play";
}

} // namespace
