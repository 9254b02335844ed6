#pragma once
#include "host/Component.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include <QDateTime>
#include <QPointer>

namespace DeepSeek {

/// The chat's clock: hours and minutes in China Standard Time, in two labels ("13:" and "05")
/// or joined in `dateText`, the AM and PM marks (the current half opaque, the other at 0.5)
/// and the weekday in English capitals. It looks every second of scaled time and redraws
/// when the minute changes; the sync button redraws at once.
class ChatClock : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::Label* dateText MEMBER dateText NOTIFY changed)
    Q_PROPERTY(Ui::Label* hourText MEMBER hourText NOTIFY changed)
    Q_PROPERTY(Ui::Label* minuteText MEMBER minuteText NOTIFY changed)
    Q_PROPERTY(Ui::Label* amText MEMBER amText NOTIFY changed)
    Q_PROPERTY(Ui::Label* pmText MEMBER pmText NOTIFY changed)
    Q_PROPERTY(Ui::Label* weekdayText MEMBER weekdayText NOTIFY changed)
    Q_PROPERTY(Ui::Button* timeSyncButton MEMBER timeSyncButton NOTIFY changed)

public:
    using Host::Component::Component;

    /// The time now in China Standard Time (local time where the zone is unknown).
    QDateTime GetBeijingTime() const;
    void UpdateDateTime();
    Q_INVOKABLE void SyncTimeWithAI();
    /// Whether the labels the clock needs are all set.
    bool HasLabels() const;

    void Start() override;
    void OnDestroy() override;

    QPointer<Ui::Label> dateText, hourText, minuteText, amText, pmText, weekdayText;
    QPointer<Ui::Button> timeSyncButton;

Q_SIGNALS:
    void changed();

private:
    Host::Sequence DateTimeUpdateRoutine();
    void Show(const QString& hour, const QString& minute, bool morning, const QString& weekday);

    Host::SequenceHandle routine = 0;
    QDateTime lastDisplayedTime;
};

} // namespace DeepSeek
