#pragma once
#include "host/Component.h"

/// The one guard against rapid taps: a press within `clickCooldown` seconds (scaled) of the
/// previous one sets the blocked flag for half a second. Nothing asks it; it records and, with
/// `showDebugLog`, logs. One instance survives scene loads; later copies destroy their object.
class ClickGuard : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enableGuard MEMBER enableGuard NOTIFY changed)
    Q_PROPERTY(double clickCooldown MEMBER clickCooldown NOTIFY changed)
    Q_PROPERTY(bool showDebugLog MEMBER showDebugLog NOTIFY changed)
    Q_PROPERTY(bool blocked READ IsBlocked NOTIFY changed)

public:
    explicit ClickGuard(QObject* parent = nullptr);
    static ClickGuard* Instance();

    void BlockClick(const QString& reason);
    Q_INVOKABLE void Unblock();
    bool IsClickAllowed() const { return !isBlocked || !enableGuard; }
    bool IsBlocked() const { return isBlocked; }
    void TemporarilyDisable(double duration);

    void Awake() override;
    void Update() override;

    bool enableGuard = true;
    double clickCooldown = 0.3;
    bool showDebugLog = false;

Q_SIGNALS:
    void changed();

private:
    void Debug(const QString& line) const;
    Host::Sequence EnableAfter(double duration);
    bool isBlocked = false;
    double lastClickTime = 0;
};
