/*
 * Moves an index through the scenario's nodes and raises events for the view to show. Play,
 * Continue and SelectChoice pick the next index and hand it to EnterNode, which publishes the node
 * and returns to wait for the next call. A missing node or a negative next index leads to End.
 */
#include "story/VNPlayer.h"
#include "platform/Log.h"

namespace ZidAziReviri {

void VNPlayer::Play(std::shared_ptr<const VNScenario> newScenario) {
    if (newScenario)
        scenario = std::move(newScenario);
    if (!scenario || scenario->nodes.isEmpty()) {
        qCWarning(lcApp) << "[VNPlayer] 未设置剧本或剧本无节点。";
        return;
    }
    isPlaying = true;
    // A start index outside the nodes is not refused here: EnterNode finds no node and ends the
    // story at once.
    currentIndex = scenario->startNodeIndex;
    EnterNode(currentIndex);
}

// The flag falls before the events, so handlers already see the story stopped; OnEnd comes last,
// so a handler that starts another story is not undone.
void VNPlayer::End() {
    isPlaying = false;
    Q_EMIT stateChanged();
    OnEnd.Raise();
}

void VNPlayer::EnterNode(int index) {
    if (!scenario)
        return End();
    // Choice nodes without choices move on by themselves: at most once per node in one step.
    for (qsizetype moves = 0;; ++moves) {
        const VNNode* node = scenario->GetNode(index);
        if (!node)
            return End();
        currentIndex = index;
        Q_EMIT stateChanged();
        OnNodeEnter.Raise(index);
        OnDialogue.Raise(node->speaker, node->content);
        if (node->type == VNNodeType::Dialogue)
            return;
        if (!node->choices.isEmpty()) {
            OnChoices.Raise(node->choices);
            return;
        }
        if (node->nextNodeIndex < 0)
            return End();
        // With 3 nodes, moves 0, 1 and 2 pass; at moves 3 the test reads 4 > 3 and the story ends.
        if (moves + 1 > scenario->nodes.size()) {
            qCWarning(lcApp).noquote()
                << QStringLiteral("[VNPlayer] 剧本在没有选项的节点之间循环，已结束：") +
                       scenario->scenarioName;
            return End();
        }
        index = node->nextNodeIndex;
    }
}

void VNPlayer::Continue() {
    if (!scenario)
        return;
    const VNNode* node = scenario->GetNode(currentIndex);
    if (!node || node->type != VNNodeType::Dialogue)
        return;
    if (node->nextNodeIndex >= 0) {
        currentIndex = node->nextNodeIndex;
        EnterNode(currentIndex);
    } else {
        End();
    }
}

void VNPlayer::SelectChoice(int choiceIndex) {
    if (!scenario)
        return;
    const VNNode* node = scenario->GetNode(currentIndex);
    if (!node || node->type != VNNodeType::Choice || choiceIndex < 0 || choiceIndex >= node->choices.size())
        return;
    currentIndex = node->choices[choiceIndex].targetNodeIndex;
    if (currentIndex >= 0)
        EnterNode(currentIndex);
    else
        End();
}

void VNPlayer::Stop() {
    if (!isPlaying)
        return;
    // Cleared before End, so stateChanged already reports -1 and a later Continue finds no node.
    currentIndex = -1;
    End();
}

void VNPlayer::OnDisable() {
    isPlaying = false;
    Q_EMIT stateChanged();
}

} // namespace ZidAziReviri
