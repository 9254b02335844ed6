/*
 * Stores memories as nodes and walks the similarity edges between them. Nodes are found by a hash
 * of their content, so adding, lookup and search must all go through GetNodeId. AddMemory links
 * only to nodes already present, which makes the order of additions matter. The owning vectors
 * keep nodes and edges alive, and the other containers hold plain pointers into them.
 */
#include "memory/MemoryGraph.h"
#include "memory/MemoryProfile.h"
#include "memory/MemoryText.h"
#include <algorithm>

namespace DeepSeek {

// The id depends on the content alone; vector and tags play no part, so a query needs only the
// same text to find its node.
QString MemoryGraph::GetNodeId(const MemoryVector& vector) {
    return QString::number(MemoryText::Hash32(vector.content));
}

const MemoryGraph::MemoryNode* MemoryGraph::Node(const QString& content) const {
    MemoryVector probe;
    probe.content = content;
    return nodes.value(GetNodeId(probe), nullptr);
}

void MemoryGraph::AddMemory(const MemoryVector& memory, const QList<MemoryVector>& relatedMemories) {
    auto owned = std::make_unique<MemoryNode>();
    MemoryNode* node = owned.get();
    node->id = GetNodeId(memory);
    node->content = memory.content;
    node->vector = memory;
    ownedNodes.push_back(std::move(owned));
    nodes.insert(node->id, node);
    for (const MemoryVector& related : relatedMemories) {
        MemoryNode* other = nodes.value(GetNodeId(related), nullptr);
        if (!other)
            continue;
        // The limit is strict: a similarity of exactly 0.3 makes no edge.
        const float s = UserMemoryProfile::CosineSimilarity(memory.vector, related.vector);
        if (s <= 0.3f)
            continue;
        auto edge = std::make_unique<MemoryEdge>();
        edge->from = node;
        edge->to = other;
        edge->strength = s;
        edges.push_back(edge.get());
        // Both ends list the edge, so a walk can cross it in either direction.
        node->edges.push_back(edge.get());
        other->edges.push_back(edge.get());
        ownedEdges.push_back(std::move(edge));
    }
}

QList<MemoryVector> MemoryGraph::FindRelatedMemories(const MemoryVector& query, int maxDepth) const {
    std::vector<const MemoryNode*> results;
    if (const MemoryNode* node = nodes.value(GetNodeId(query), nullptr))
        TraverseGraph(node, results, maxDepth);
    QList<MemoryVector> out;
    for (const MemoryNode* n : results)
        out.append(n->vector);
    return out;
}

// Goes depth first along the strongest edges, so results come in walking order, not sorted by
// similarity overall. Depth 1 gives the direct neighbours.
void MemoryGraph::TraverseGraph(const MemoryNode* node, std::vector<const MemoryNode*>& results,
                                int depth) const {
    if (depth <= 0)
        return;
    std::vector<const MemoryEdge*> order(node->edges.begin(), node->edges.end());
    std::stable_sort(order.begin(), order.end(),
                     [](const MemoryEdge* a, const MemoryEdge* b) { return a->strength > b->strength; });
    for (const MemoryEdge* edge : order) {
        const MemoryNode* other = edge->from == node ? edge->to : edge->from;
        // `results` doubles as the visited list, which keeps a memory from being returned twice.
        if (std::find(results.begin(), results.end(), other) != results.end())
            continue;
        results.push_back(other);
        TraverseGraph(other, results, depth - 1);
    }
}

} // namespace DeepSeek
