/*
 * Opens the memory book on a click: Start settles on a manager and, when the owner is a
 * Ui::Button, listens to it.
 */
#include "memorybook/views/MemoryBookOpenButton.h"
#include "memorybook/views/MemoryBookManager.h"
#include "platform/Log.h"
#include "ui/Button.h"

MemoryBookOpenButton::MemoryBookOpenButton(QObject* parent)
    : Host::Component(parent) {}

void MemoryBookOpenButton::Start() {
    // The lookup happens once, so a manager registered after this Start isn't found by a later
    // click.
    if (!targetManager)
        targetManager = MemoryBookManager::Instance();
    if (auto* button = qobject_cast<Ui::Button*>(Owner()))
        button->AddListener(this, [this] { OnClick(); });
}

void MemoryBookOpenButton::OnClick() {
    if (targetManager)
        targetManager->Open();
    else
        qCWarning(lcApp).noquote() << QStringLiteral("MemoryBookManager not found!");
}
