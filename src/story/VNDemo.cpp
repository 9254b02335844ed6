/*
 * Builds the demo story as a flat list of nodes linked by their positions in it. Dialogue nodes
 * name one next node, choice nodes one target per option, and -1 ends a branch.
 */
#include "story/VNScenario.h"

namespace ZidAziReviri {

namespace {

VNNode Line(const char* speaker, const char* content, int next) {
    return {VNNodeType::Dialogue, QString::fromUtf8(speaker), QString::fromUtf8(content), next, {}};
}

VNNode Choice(const char* speaker, const char* content,
              std::initializer_list<std::pair<const char*, int>> options) {
    // The node's own next stays -1, because each option carries its own target.
    VNNode node{VNNodeType::Choice, QString::fromUtf8(speaker), QString::fromUtf8(content), -1, {}};
    for (const auto& [text, target] : options)
        node.choices.append({QString::fromUtf8(text), target});
    return node;
}

} // namespace

VNScenario BuildDemo() {
    VNScenario s;
    s.scenarioName = QStringLiteral("文游系统演示");
    s.startNodeIndex = 0;
    // Targets are plain positions, so inserting or removing a node means renumbering every link to
    // the nodes after it. The third option of node 2, for example, leads to 16; going left there
    // leads to 17, and going on leads to 19, whose -1 ends the story. Nodes 3, 6 and 16 open the
    // three branches.
    s.nodes = {
        Line("系统", "欢迎来到文游系统演示。\n本示例将展示：纯对话推进、说话者名称、选项分支与多结局。", 1),
        Line("系统", "点击【继续】进入下一段；遇到选项时点击其中一项即可进入对应分支。", 2),
        Choice("旁白", "你想先体验哪一类示例？",
               {{"纯对话推进（线性剧情）", 3}, {"选项分支（多结局）", 6}, {"多级分支（选项后再选项）", 16}}),
        Line("旁白", "这是纯对话线。多段对话通过 nextNodeIndex 串联，点击【继续】即可依次推进。", 4),
        Line("旁白", "下一句会自动接上，无需选项。", 5),
        Line("旁白", "你选择的是【纯对话推进】。演示结束。", -1),
        Choice("？？？", "选项分支：请选一项，看看不同反应。", {{"选 A", 7}, {"选 B", 10}, {"选 C", 13}}),
        Line("角色 A", "你选了 A。那就从这里开始吧。", 8),
        Line("角色 A", "这条支线里会有好几句不同的文本，点【继续】一段段看下去。", 9),
        Line("角色 A", "到这里就是分支 A 的结局了。", -1),
        Line("角色 B", "你选了 B。欢迎来到 B 的线路。", 11),
        Line("角色 B", "每条支线都可以写自己的剧情，再接到各自的结局。", 12),
        Line("角色 B", "分支 B 的故事到此结束。", -1),
        Line("角色 C", "你选了 C。C 线会有一点不同的气氛。", 14),
        Line("角色 C", "文本条数可以随意增减，只要连好 nextNodeIndex 即可。", 15),
        Line("角色 C", "分支 C 的结局。演示结束。", -1),
        Choice("旁白", "多级分支：先选一个方向。", {{"向左走", 17}, {"向右走", 18}}),
        Choice("旁白", "向左之后还想怎么做？", {{"继续向前", 19}, {"原路返回", 20}}),
        Line("旁白", "向右是死路，结局。", -1),
        Line("旁白", "向前抵达终点。多级分支演示结束。", -1),
        Line("旁白", "返回起点，结束。", -1),
    };
    return s;
}

} // namespace ZidAziReviri
