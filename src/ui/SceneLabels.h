#pragma once
#include <QList>

class QQuickItem;
namespace Host {
class Engine;
}

namespace Ui {

class Label;

/// Every label of the current scene and of the objects kept across scenes, in tree order;
/// labels under switched-off objects only with `includeInactive`.
QList<Label*> SceneLabels(Host::Engine& engine, bool includeInactive = false);
/// The first label at or below `item` (depth first), or nothing.
Label* FirstLabelBelow(QQuickItem* item);
/// The same below one item.
QList<Label*> LabelsBelow(QQuickItem* root, bool includeInactive = false);

} // namespace Ui
