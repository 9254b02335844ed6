#pragma once
#include "host/Component.h"
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace Ui {

/// Group alpha of an object and everything below it: its alpha is the item's opacity (a
/// fade), `interactable` false makes every control below refuse clicks, and `blocksInput`
/// false lets pointers pass through the whole group to what lies behind. Nested groups
/// combine: a control is interactable only while every group above it says so.
class GroupAlpha : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double alpha READ Alpha WRITE SetAlpha NOTIFY changed)
    Q_PROPERTY(bool interactable READ Interactable WRITE SetInteractable NOTIFY changed)
    Q_PROPERTY(bool blocksInput READ BlocksInput WRITE SetBlocksInput NOTIFY changed)

public:
    explicit GroupAlpha(QObject* parent = nullptr);

    /// The group alpha of `object`, added at run time when it has none.
    static GroupAlpha* On(QQuickItem* object);
    /// The group alpha on `object` itself, or nothing.
    static GroupAlpha* Find(const QQuickItem* object);

    /// Whether every group at or above `item` lets its controls be used.
    static bool InteractableAt(const QQuickItem* item);
    /// Whether every group at or above `item` takes pointer input.
    static bool BlocksInputAt(const QQuickItem* item);

    double Alpha() const { return alpha; }
    void SetAlpha(double alpha);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool interactable);
    bool BlocksInput() const { return blocksInput; }
    void SetBlocksInput(bool blocks);
    /// Sets all three at once, as a panel does when it shows or hides.
    void Set(double alpha, bool interactable, bool blocksInput);

    void Awake() override { Apply(true); }

Q_SIGNALS:
    void changed();

private:
    void Apply(bool flagsChanged);
    double alpha = 1;
    bool interactable = true;
    bool blocksInput = true;
};

} // namespace Ui
