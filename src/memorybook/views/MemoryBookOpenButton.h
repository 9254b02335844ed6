#pragma once
#include "host/Component.h"
#include "memorybook/views/MemoryBookManager.h"
#include <QPointer>

/// Sits on a button and opens the memory-book manager's panel; the manager is the one set,
/// else the registered one.
class MemoryBookOpenButton : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MemoryBookManager* targetManager MEMBER targetManager NOTIFY changed)

public:
    explicit MemoryBookOpenButton(QObject* parent = nullptr);
    Q_INVOKABLE void OnClick();
    void Start() override;

    QPointer<MemoryBookManager> targetManager;

Q_SIGNALS:
    void changed();
};
