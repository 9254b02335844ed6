#pragma once
#include "wardrobe/InventoryRecords.h"
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <span>

/// The wardrobe's fixed table: every item in stored order with its button and lock numbers,
/// how it is earned and its line in Brimmo's voice. The order is the order of the bits of
/// "InventoryStates" and never changes; a new item may only be appended to the desk items.
/// Button numbers key the stored unlock flags, so none is ever reused. The scene sets each
/// number on its button; a test holds the scene to this table.
namespace WardrobeTable {

struct Entry {
    const char* itemId;
    ItemCategory category;
    int itemButton;
    int lockButton;
    bool free;        ///< open from the first run
    const char* hint; ///< how it is earned, shown on its lock
    const char* line; ///< what Brimmo says about it
};
std::span<const Entry> Items();

struct Skin {
    const char* bubbleId;
    ItemCategory side;
    int button;
    int lockButton; ///< 0: always open
    const char* hint;
};
std::span<const Skin> Skins();

const Entry* Find(QStringView itemId);

/// A button in the room whose number keys an unlock flag of its own (the seal's tail).
struct Trigger {
    const char* name;
    int button;
};
std::span<const Trigger> Triggers();
int TriggerButton(QStringView name); ///< 0: no such trigger

} // namespace WardrobeTable

/// The table for the scenes: the hint and line of an item by its id.
class WardrobeCatalog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString Hint(const QString& itemId) const;
    Q_INVOKABLE QString Line(const QString& itemId) const;
    Q_INVOKABLE QString SkinHint(const QString& bubbleId) const;
    Q_INVOKABLE int TriggerButton(const QString& name) const;
};
