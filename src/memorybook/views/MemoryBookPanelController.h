#pragma once
#include "host/Component.h"
#include "host/SceneObject.h"
#include "memorybook/MemoryBookPanel.h"
#include <QPointer>

/// Opens, closes, toggles and refreshes a memory-book panel placed in the scene. With
/// `showOnStart` it opens the panel as it wakes; the panel then loads its book first, so
/// the early open stores nothing over the stored book.
class MemoryBookPanelController : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Host::SceneObject* panelObject MEMBER panelObject NOTIFY changed)
    Q_PROPERTY(bool showOnStart MEMBER showOnStart NOTIFY changed)

public:
    explicit MemoryBookPanelController(QObject* parent = nullptr);
    Q_INVOKABLE void Open();
    Q_INVOKABLE void Close();
    Q_INVOKABLE void Toggle();
    Q_INVOKABLE void Refresh();
    void SetPanel(Host::SceneObject* object);
    MemoryBookPanel* Panel() const { return memoryBookPanel; }

    void Awake() override;

    QPointer<Host::SceneObject> panelObject;
    bool showOnStart = false;

Q_SIGNALS:
    void changed();

private:
    bool HasPanel() const;
    QPointer<MemoryBookPanel> memoryBookPanel;
};
