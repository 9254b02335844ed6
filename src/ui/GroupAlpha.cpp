/*
 * Applies opacity and two input flags to an item and what lies below it. The setters all go
 * through Set, which drops calls that change nothing, and Apply pushes the result to the item. The
 * flags are not copied downwards: InteractableAt and BlocksInputAt climb the parents at each
 * question, and buttons are only told to look again.
 */
#include "ui/GroupAlpha.h"
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "ui/Button.h"
#include <QQuickItem>

namespace Ui {

namespace {
// Tells the controls below `item` that their effective state may have changed.
void RefreshControls(QQuickItem* item) {
    if (auto* button = qobject_cast<Button*>(item))
        button->RefreshState();
    for (QQuickItem* child : item->childItems())
        RefreshControls(child);
}
} // namespace

GroupAlpha::GroupAlpha(QObject* parent)
    : Host::Component(parent) {}

GroupAlpha* GroupAlpha::Find(const QQuickItem* object) {
    if (!object)
        return nullptr;
    // Only direct children count, so a group on a parent item is not found here; the climbing is
    // left to the callers.
    for (QObject* child : object->children())
        if (auto* group = qobject_cast<GroupAlpha*>(child))
            return group;
    return nullptr;
}

GroupAlpha* GroupAlpha::On(QQuickItem* object) {
    if (!object)
        return nullptr;
    if (GroupAlpha* existing = Find(object))
        return existing;
    if (auto* so = qobject_cast<Host::SceneObject*>(object))
        return so->AddComponent<GroupAlpha>();
    // A plain item gets the group as a QObject child, which is where Find looks, so a second call
    // returns the same one.
    auto* group = new GroupAlpha(object);
    if (Host::Engine* engine = Host::Engine::Current())
        engine->Adopt(group);
    return group;
}

bool GroupAlpha::InteractableAt(const QQuickItem* item) {
    // One refusal on the way up decides: an interactable group inside a refusing one still gives
    // false.
    for (; item; item = item->parentItem())
        if (const GroupAlpha* g = Find(item); g && !g->interactable)
            return false;
    return true;
}

bool GroupAlpha::BlocksInputAt(const QQuickItem* item) {
    for (; item; item = item->parentItem())
        if (const GroupAlpha* g = Find(item); g && !g->blocksInput)
            return false;
    return true;
}

void GroupAlpha::SetAlpha(double a) {
    Set(a, interactable, blocksInput);
}

void GroupAlpha::SetInteractable(bool on) {
    Set(alpha, on, blocksInput);
}

void GroupAlpha::SetBlocksInput(bool blocks) {
    Set(alpha, interactable, blocks);
}

void GroupAlpha::Set(double a, bool on, bool blocks) {
    // Clamping comes before the comparison, so setting 1.5 on a group already at 1 changes nothing
    // and sends no signal.
    a = std::clamp(a, 0.0, 1.0);
    const bool flagsChanged = on != interactable || blocks != blocksInput;
    if (a == alpha && !flagsChanged)
        return;
    alpha = a;
    interactable = on;
    blocksInput = blocks;
    Apply(flagsChanged);
    Q_EMIT changed();
}

void GroupAlpha::Apply(bool flagsChanged) {
    QQuickItem* item = Item();
    if (!item)
        return;
    item->setOpacity(alpha);
    // A fade changes alpha alone and so spares the walk through the whole subtree at each step.
    if (flagsChanged)
        RefreshControls(item);
}

} // namespace Ui
