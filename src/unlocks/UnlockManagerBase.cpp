/*
 * Gives the unlock rules their common tools: chat lines, tooltips, button switching, saved flags
 * and the line spoken on equipping. For that line, a click first records whether the item is worn,
 * the equip event then reaches OnInventoryItemEquipped, and SayEquipLine uses up the record.
 * Access to the store needs a host, while the lookups for chat, tooltip and wardrobe return null
 * without one. SubscribeEquipped and OnDestroy form a pair around the shared equip event.
 */
#include "unlocks/UnlockManagerBase.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "ui/TooltipPlayer.h"
#include "wardrobe/InventoryManager.h"

namespace Backpack {

namespace {

/// The objectName of the scene's one unlock tooltip.
const QString UNLOCK_TOOLTIP_NAME = QStringLiteral("unlockTooltip");

} // namespace

UnlockManagerBase::UnlockManagerBase(const char* className, QObject* parent)
    : Host::Component(parent)
    , tag(u'[' + QLatin1String(className) + QStringLiteral("] ")) {}

// Prefers the configured window. One that is empty or has no ChatLines interface leads to a scene
// search, unless lookUp is false.
DeepSeek::ChatLines* UnlockManagerBase::Chat(bool lookUp) {
    if (auto* set = dynamic_cast<DeepSeek::ChatLines*>(chatWindow.data()))
        return set;
    if (!lookUp || !Host())
        return nullptr;
    for (Host::Component* c : Host()->FindObjectsOfType<Host::Component>())
        if (auto* lines = dynamic_cast<DeepSeek::ChatLines*>(c)) {
            // Remembers the find, so later calls skip the search.
            chatWindow = c;
            return lines;
        }
    return nullptr;
}

// False means nothing was said, either because the line is empty or because no chat was found.
bool UnlockManagerBase::Say(const QString& line, bool lookUp) {
    if (line.isEmpty())
        return false;
    DeepSeek::ChatLines* chat = Chat(lookUp);
    if (!chat)
        return false;
    chat->AddMessageBubbleWithScrollDistance(line, false, 120);
    return true;
}

Ui::TooltipPlayer* UnlockManagerBase::PlayerOf(const Host::SceneObject* card) {
    return card ? card->GetComponent<Ui::TooltipPlayer>() : nullptr;
}

// The form picks the movement, while text, hold and fade come from the caller. True means the text
// was handed to the player, not that it has been shown yet.
bool UnlockManagerBase::PlayTooltip(Host::SceneObject* card, const QString& text, double hold, double fade,
                                    TooltipForm form) {
    Ui::TooltipPlayer* player = PlayerOf(card);
    if (!player)
        return false;
    Ui::TooltipPlayer::Motion m;
    m.fade = fade;
    m.ease = Ui::Ease::Linear;
    switch (form) {
    case TooltipForm::A:
        m.riseIn = 50, m.riseOut = 30;
        break;
    case TooltipForm::B:
        m.riseIn = 30, m.riseOut = 30;
        break;
    case TooltipForm::C:
        m.riseIn = 30, m.riseOut = -30, m.scaledTime = true;
        break;
    case TooltipForm::D:
        // Moves the caller's fade time to fadeOut and sets fade to 0, with a start offset in place
        // of riseIn.
        m.startRise = 50, m.fadeOut = fade, m.fade = 0, m.riseOut = 30;
        break;
    }
    player->Show(text, hold, m); // queued: no unlock goes unannounced
    return true;
}

Host::SceneObject* UnlockManagerBase::FindTooltipByName() const {
    if (!Host())
        return nullptr;
    for (Ui::TooltipPlayer* player : Host()->FindObjectsOfType<Ui::TooltipPlayer>(true))
        if (Host::SceneObject* card = player->Owner(); card && card->objectName() == UNLOCK_TOOLTIP_NAME)
            return card;
    return nullptr;
}

// Locks and targets switch in opposite directions. With keepTargetsVisible a locked target keeps
// its active state but cannot be used.
void UnlockManagerBase::SwitchButtons(const QList<Ui::Button*>& locks, const QList<Ui::Button*>& targets,
                                      bool unlocked, bool keepTargetsVisible) {
    for (Ui::Button* lock : locks)
        if (lock)
            lock->SetActive(!unlocked);
    for (Ui::Button* target : targets) {
        if (!target)
            continue;
        if (!keepTargetsVisible)
            target->SetActive(unlocked);
        target->SetInteractable(unlocked);
    }
}

// Uses the host without a check, so this and the flag and store helpers may be called only while a
// host exists.
Platform::Settings& UnlockManagerBase::Store() const {
    return Host()->Settings();
}

// Exactly 1 means set; any other number counts as locked.
bool UnlockManagerBase::IsFlagSet(const QString& key) const {
    return Store().GetInt(key) == 1;
}

void UnlockManagerBase::StoreInt(const QString& key, int value) {
    Store().SetInt(key, value);
    Store().Save();
}

void UnlockManagerBase::StoreFloat(const QString& key, float value) {
    Store().SetFloat(key, value);
    Store().Save();
}

// Reports whether the key existed. It does not save, so a caller can delete several keys and save
// once.
bool UnlockManagerBase::DeleteKey(const QString& key) {
    if (!Store().HasKey(key))
        return false;
    Store().DeleteKey(key);
    return true;
}

InventoryManager* UnlockManagerBase::Wardrobe() const {
    return Host() ? Host()->FindObjectOfType<InventoryManager>() : nullptr;
}

// Compares the item's toggle button by identity, and looks just in the five categories listed
// here.
bool UnlockManagerBase::IsItemEquipped(const Ui::Button* button) const {
    const InventoryManager* wardrobe = Wardrobe();
    if (!wardrobe || !button)
        return false;
    for (ItemCategory c : {ItemCategory::Head, ItemCategory::Accessory, ItemCategory::Tie,
                           ItemCategory::Background, ItemCategory::DeskItem})
        for (const QString& id : wardrobe->GetEquippedItems(c))
            if (const InventoryItem* item = wardrobe->GetItemById(id); item && item->toggleButton == button)
                return true;
    return false;
}

void UnlockManagerBase::SubscribeEquipped() {
    // The token guards against a second subscription, which would run the handler twice for one
    // equip.
    if (!equipToken)
        equipToken = InventoryManager::OnItemEquipped().Subscribe(
            this, [this](InventoryItem* item) { OnInventoryItemEquipped(item); });
}

void UnlockManagerBase::OnInventoryItemEquipped(InventoryItem*) {}

void UnlockManagerBase::SayEquipLine(const Ui::Button* target, bool unlocked, const QString& line) {
    if (!unlocked) {
        qCInfo(lcApp).noquote() << Tag() + "跳过：物品未解锁";
        return;
    }
    // Without a record, as when the item was put on without a click, it counts as not worn before
    // and the line is spoken.
    if (TakePreClick(target).value_or(false)) {
        qCInfo(lcApp).noquote() << Tag() + "跳过：之前已装备";
        return;
    }
    // The empty check comes first so that a false from Say can only mean a missing chat.
    if (!line.isEmpty() && !Say(line))
        qCCritical(lcApp).noquote() << Tag() + "✗ 未找到 DeepSeekChatWindow";
}

int UnlockManagerBase::AddPreClickListener(Ui::Button* button) {
    if (!button)
        return 0;
    // The weak pointer turns null if the button is destroyed, and RecordPreClick then returns
    // early. The record is useful only if this runs before the click changes what is worn.
    return button->AddListener(this, [this, b = QPointer<Ui::Button>(button)] { RecordPreClick(b); });
}

void UnlockManagerBase::RecordPreClick(Ui::Button* button) {
    if (!button)
        return;
    const bool worn = IsItemEquipped(button);
    preClickEquippedState.insert(button, worn);
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("记录状态: %1").arg(worn ? "True" : "False");
}

// Keeps "no click recorded" apart from "recorded as not worn", and removes the record so that one
// click answers for one equip.
std::optional<bool> UnlockManagerBase::TakePreClick(const Ui::Button* button) {
    auto it = preClickEquippedState.find(button);
    if (it == preClickEquippedState.end())
        return std::nullopt;
    const bool worn = it.value();
    preClickEquippedState.erase(it);
    return worn;
}

void UnlockManagerBase::OnDestroy() {
    if (equipToken && Host())
        InventoryManager::OnItemEquipped().Unsubscribe(equipToken);
    // Cleared even without a host, so the guard in SubscribeEquipped sees no stale token.
    equipToken = 0;
}

void ProgressDisplayConfig::Show(const QString& text, float ratio) const {
    if (progressText)
        progressText->SetText(text);
    if (progressBarFill) {
        // The bar is limited to 0 to 1 while the colour test uses the raw ratio: 1.3 fills the bar
        // to 1.0 and counts as complete.
        progressBarFill->SetAmount(std::clamp(ratio, 0.0f, 1.0f));
        if (ratio >= 1)
            progressBarFill->SetColor(completedColor);
    }
}

// Null entries are dropped, so positions in the result may differ from the input.
QList<Ui::Button*> SetButtons(std::initializer_list<Ui::Button*> buttons) {
    QList<Ui::Button*> out;
    for (Ui::Button* b : buttons)
        if (b)
            out << b;
    return out;
}

} // namespace Backpack
