#pragma once
#include "host/Component.h"
#include "host/SceneObject.h"
#include "memorybook/MemoryBookModel.h"
#include "memorybook/MemoryBookPanel.h"
#include <QPointer>

class QQmlComponent;

/// Builds a whole memory-book panel in code (title, create and open buttons, close, the
/// page row with previous, number and next, the page column and the notice box) under the
/// scene's interface root `uiRoot`, with `itemTemplate` as its page template. The first
/// manager registers and survives scene loads; later ones remove themselves.
class MemoryBookManager : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* itemTemplate MEMBER itemTemplate NOTIFY changed)
    Q_PROPERTY(QString saveFilePath MEMBER saveFilePath NOTIFY changed)
    Q_PROPERTY(QQuickItem* uiRoot MEMBER uiRoot NOTIFY changed)

public:
    explicit MemoryBookManager(QObject* parent = nullptr);
    static MemoryBookManager* Instance();

    Q_INVOKABLE void Open();
    Q_INVOKABLE void Close();
    Q_INVOKABLE void Toggle();
    void AddEntry(const QString& content, DeepSeek::MemoryBook::MemoryBookDataType type);
    Q_INVOKABLE void ImportFromMemorySystem();
    MemoryBookPanel* Panel() const { return memoryBookPanel; }
    Host::SceneObject* PanelObject() const { return panelObject; }

    void Awake() override;
    void Start() override;

    QPointer<QQmlComponent> itemTemplate;
    QString saveFilePath = QStringLiteral("MemoryBookData.json");
    QPointer<QQuickItem> uiRoot;

Q_SIGNALS:
    void changed();

private:
    void Build();
    QPointer<MemoryBookPanel> memoryBookPanel;
    QPointer<Host::SceneObject> panelObject;
    bool registered = false;
};
