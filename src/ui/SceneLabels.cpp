/*
 * Finds labels by walking item trees depth first, each parent before its children and siblings in
 * childItems order, so the resulting order follows the tree.
 */
#include "ui/SceneLabels.h"
#include "host/Engine.h"
#include "host/SceneManager.h"
#include "host/SceneObject.h"
#include "ui/Label.h"

namespace Ui {

namespace {
void Walk(QQuickItem* item, bool includeInactive, QList<Label*>& out) {
    // An inactive object cuts off its whole subtree, even children whose own flag is active.
    if (auto* so = qobject_cast<Host::SceneObject*>(item); so && !so->IsActiveSelf() && !includeInactive)
        return;
    if (auto* label = qobject_cast<Label*>(item))
        out.append(label);
    for (QQuickItem* child : item->childItems())
        Walk(child, includeInactive, out);
}
} // namespace

// The item itself counts, and inactive objects are searched as well, unlike in Walk.
Label* FirstLabelBelow(QQuickItem* item) {
    if (!item)
        return nullptr;
    if (auto* label = qobject_cast<Label*>(item))
        return label;
    for (QQuickItem* child : item->childItems())
        if (Label* found = FirstLabelBelow(child))
            return found;
    return nullptr;
}

QList<Label*> LabelsBelow(QQuickItem* root, bool includeInactive) {
    QList<Label*> out;
    if (root)
        Walk(root, includeInactive, out);
    return out;
}

QList<Label*> SceneLabels(Host::Engine& engine, bool includeInactive) {
    // Labels of the current scene come before the persistent ones; a null root adds none.
    QList<Label*> out = LabelsBelow(engine.Scenes().CurrentScene(), includeInactive);
    out += LabelsBelow(engine.PersistentRoot(), includeInactive);
    return out;
}

} // namespace Ui
