#pragma once
#include <QList>
#include <QString>

namespace ZidAziReviri {

enum class VNNodeType { Dialogue = 0, Choice = 1 };

/// One choice of a choice node: the button's text and the node it leads to (below 0: the end).
struct VNChoice {
    QString text;
    int targetNodeIndex = -1;
};

/// One node of a story: a line of dialogue that leads to `nextNodeIndex` (below 0: the end),
/// or a choice that offers `choices`.
struct VNNode {
    VNNodeType type = VNNodeType::Dialogue;
    QString speaker;
    QString content;
    int nextNodeIndex = -1;
    QList<VNChoice> choices;
};

/// A story: numbered nodes and where it starts.
struct VNScenario {
    QString scenarioName = QStringLiteral("未命名剧本");
    QList<VNNode> nodes;
    int startNodeIndex = 0;

    /// The node at `index`, or nothing when there is none.
    const VNNode* GetNode(int index) const {
        return index >= 0 && index < nodes.size() ? &nodes[index] : nullptr;
    }
    const VNNode* GetStartNode() const { return GetNode(startNodeIndex); }
};

/// The demo story "文游系统演示": linear dialogue, one branch with three endings and a branch
/// within a branch, 21 nodes.
VNScenario BuildDemo();

} // namespace ZidAziReviri
