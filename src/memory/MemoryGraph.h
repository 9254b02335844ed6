#pragma once
#include "memory/MemoryTypes.h"
#include <QHash>
#include <memory>
#include <vector>

namespace DeepSeek {

/// Links the memories of this run by similarity: each added memory is a node, joined by an
/// edge to each related memory that has a node and a cosine similarity above 0.3. Held in
/// memory only. Memories of equal content share a node id; a later node replaces the
/// earlier one in `nodes`, while edges made before keep pointing to the earlier one.
class MemoryGraph {
public:
    struct MemoryEdge;
    struct MemoryNode {
        QString id;
        QString content;
        MemoryVector vector;
        std::vector<MemoryEdge*> edges;
    };
    struct MemoryEdge {
        MemoryNode* from = nullptr;
        MemoryNode* to = nullptr;
        float strength = 0;
        QString relationType = QStringLiteral("semantic_similarity");
    };

    void AddMemory(const MemoryVector& memory, const QList<MemoryVector>& relatedMemories);
    /// The memories reached from the query's node, walking up to `maxDepth` edges deep.
    QList<MemoryVector> FindRelatedMemories(const MemoryVector& query, int maxDepth) const;

    qsizetype NodeCount() const { return nodes.size(); }
    qsizetype EdgeCount() const { return qsizetype(edges.size()); }
    const MemoryNode* Node(const QString& content) const;
    static QString GetNodeId(const MemoryVector& vector);

private:
    void TraverseGraph(const MemoryNode* node, std::vector<const MemoryNode*>& results, int depth) const;

    QHash<QString, MemoryNode*> nodes;
    std::vector<MemoryEdge*> edges;
    std::vector<std::unique_ptr<MemoryNode>> ownedNodes; // replaced nodes stay alive for their edges
    std::vector<std::unique_ptr<MemoryEdge>> ownedEdges;
};

} // namespace DeepSeek
