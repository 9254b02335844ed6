/*
 * Drives a MemoryBookPanel found under panelObject. Awake resolves it through SetPanel and opens
 * or closes it; the later calls use the cached pointer, and all but Refresh log a warning when
 * there is none.
 */
#include "memorybook/views/MemoryBookPanelController.h"
#include "host/SceneObject.h"
#include "memorybook/MemoryBookPanel.h"
#include "platform/Log.h"

MemoryBookPanelController::MemoryBookPanelController(QObject* parent)
    : Host::Component(parent) {}

void MemoryBookPanelController::Awake() {
    SetPanel(panelObject);
    if (!memoryBookPanel)
        return;
    if (showOnStart)
        memoryBookPanel->OpenPanel();
    else
        memoryBookPanel->ClosePanel();
}

// Writing the panelObject property only stores the object; the panel is searched for here, so
// after Awake a switch to another panel must go through this method.
void MemoryBookPanelController::SetPanel(Host::SceneObject* object) {
    panelObject = object;
    memoryBookPanel = object ? object->GetComponentInChildren<MemoryBookPanel>() : nullptr;
}

bool MemoryBookPanelController::HasPanel() const {
    if (!memoryBookPanel)
        qCWarning(lcApp).noquote() << QStringLiteral(
            "[MemoryBookPanelController] 未找到 MemoryBookPanel 组件！");
    return memoryBookPanel;
}

void MemoryBookPanelController::Open() {
    if (HasPanel())
        memoryBookPanel->OpenPanel();
}

void MemoryBookPanelController::Close() {
    if (HasPanel())
        memoryBookPanel->ClosePanel();
}

void MemoryBookPanelController::Toggle() {
    if (HasPanel())
        memoryBookPanel->TogglePanel();
}

void MemoryBookPanelController::Refresh() {
    if (memoryBookPanel)
        memoryBookPanel->RefreshPages();
}
