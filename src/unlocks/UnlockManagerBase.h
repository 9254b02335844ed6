#pragma once
#include "chat/ChatLines.h"
#include "host/Component.h"
#include "host/SceneObject.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include <QColor>
#include <QHash>
#include <QPointer>
#include <optional>

class InventoryItem;
class InventoryManager;
namespace Platform {
class Settings;
}
namespace Ui {
class TooltipPlayer;
}

namespace Backpack {

/// The unlock tooltip of one rule: the card (which carries the scene's one tooltip player),
/// its label, and the fade and hold times in seconds.
class TooltipConfig : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Host::SceneObject* unlockTooltip MEMBER unlockTooltip NOTIFY changed)
    Q_PROPERTY(Ui::Label* tooltipText MEMBER tooltipText NOTIFY changed)
    Q_PROPERTY(double tooltipFadeDuration MEMBER tooltipFadeDuration NOTIFY changed)
    Q_PROPERTY(double tooltipDisplayDuration MEMBER tooltipDisplayDuration NOTIFY changed)

public:
    using QObject::QObject;
    QPointer<Host::SceneObject> unlockTooltip;
    QPointer<Ui::Label> tooltipText;
    double tooltipFadeDuration = 0.5;
    double tooltipDisplayDuration = 2;

Q_SIGNALS:
    void changed();
};

/// A progress label and bar towards the next locked row (linkage and memo rules).
class ProgressDisplayConfig : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool showProgressUI MEMBER showProgressUI NOTIFY changed)
    Q_PROPERTY(Ui::Label* progressText MEMBER progressText NOTIFY changed)
    Q_PROPERTY(Ui::Sprite* progressBarFill MEMBER progressBarFill NOTIFY changed)
    Q_PROPERTY(QColor completedColor MEMBER completedColor NOTIFY changed)

public:
    using QObject::QObject;
    /// Shows "text" and fills the bar to `ratio` (in `completedColor` once it is full).
    void Show(const QString& text, float ratio) const;
    bool showProgressUI = true;
    QPointer<Ui::Label> progressText;
    QPointer<Ui::Sprite> progressBarFill;
    QColor completedColor = QColor::fromRgbF(0, 1, 0, 1);

Q_SIGNALS:
    void changed();
};

/// How a rule's tooltip moves. A: fades in rising 50, holds, fades out rising 30 more.
/// B: fades in rising 30, holds, fades out rising 30 more. C: fades in rising 30, holds on
/// scaled time, fades out back down to rest. D: shows at once 50 up, holds, fades out rising 30.
enum class TooltipForm { A, B, C, D };

/// The shape the nine unlock rules share: the chat line, the tooltip through the scene's one
/// tooltip player (tooltips from any rule wait their turn, so none goes unannounced), the
/// lock and target switch, stored flags written and saved at once, the wardrobe's equip
/// event and the equipped test. Each rule keeps its own rows, keys and texts.
class UnlockManagerBase : public Host::Component {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QObject* chatWindow MEMBER chatWindow NOTIFY referencesChanged)

public:
    /// Whether the button's item is worn now: the wardrobe's equipped items, category by
    /// category, looked up by id; false without a wardrobe or before it has started.
    bool IsItemEquipped(const Ui::Button* button) const;

    QPointer<QObject> chatWindow;

Q_SIGNALS:
    void referencesChanged();

protected:
    UnlockManagerBase(const char* className, QObject* parent);

    /// "[ClassName] ", the start of every log line of the rule.
    const QString& Tag() const { return tag; }
    /// The chat set in the scene, else (with `lookUp`) the chat window found by type.
    DeepSeek::ChatLines* Chat(bool lookUp = true);
    /// Says a line as a reply-side bubble that scrolls 120 units; false without a chat.
    bool Say(const QString& line, bool lookUp = true);
    /// Shows `text` on `card`'s tooltip player in the rule's form; false without a player.
    bool PlayTooltip(Host::SceneObject* card, const QString& text, double hold, double fade,
                     TooltipForm form);
    /// The look-up by name when the scene sets no tooltip. It takes only the scene's one
    /// unlock tooltip (the card "unlockTooltip" with a tooltip player), never another card
    /// whose name merely holds "Tooltip", "Unlock" or "提示": an unlock must not move, fade or
    /// hide a panel's own note.
    Host::SceneObject* FindTooltipByName() const;
    static Ui::TooltipPlayer* PlayerOf(const Host::SceneObject* card);

    /// Locks shown exactly while locked, targets active and interactable exactly while
    /// unlocked (with `keepTargetsVisible` only their interactable state follows).
    static void SwitchButtons(const QList<Ui::Button*>& locks, const QList<Ui::Button*>& targets,
                              bool unlocked, bool keepTargetsVisible = false);

    Platform::Settings& Store() const;
    bool IsFlagSet(const QString& key) const;
    /// Writes an integer and asks the store to save it at once.
    void StoreInt(const QString& key, int value);
    void StoreFloat(const QString& key, float value);
    /// Deletes a key; true when it existed.
    bool DeleteKey(const QString& key);

    InventoryManager* Wardrobe() const;
    void SubscribeEquipped();
    virtual void OnInventoryItemEquipped(InventoryItem* item);

    /// The equip line of a row found for the item: nothing while locked, nothing once
    /// after an unlock made while the item was worn, else the line (when not empty).
    void SayEquipLine(const Ui::Button* target, bool unlocked, const QString& line);

    /// The pre-click record: the listener stores the equipped test at each click. Returns
    /// the listener's id on the button (0: no button).
    int AddPreClickListener(Ui::Button* button);
    void RecordPreClick(Ui::Button* button);
    /// Takes and removes the record for `button`.
    std::optional<bool> TakePreClick(const Ui::Button* button);

    void OnDestroy() override;

private:
    QString tag;
    quint64 equipToken = 0;
    QHash<const Ui::Button*, bool> preClickEquippedState;
};

/// The set buttons of a list, in order.
QList<Ui::Button*> SetButtons(std::initializer_list<Ui::Button*> buttons);

} // namespace Backpack
