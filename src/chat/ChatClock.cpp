/*
 * Drives the clock labels from China Standard Time. Start checks the labels, connects the sync
 * button and starts a sequence that looks at the time once a second. Both the button and the
 * sequence redraw through UpdateDateTime, which reads the time, formats it and passes the pieces
 * to Show. Only the sequence uses lastDisplayedTime, so a redraw by the button does not shift its
 * next one.
 */
#include "chat/ChatClock.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace DeepSeek {

bool ChatClock::HasLabels() const {
    return ((hourText && minuteText) || dateText) && amText && pmText && weekdayText;
}

void ChatClock::Start() {
    // When a needed label is missing, Start returns before the button or the sequence is set up,
    // and routine stays 0.
    if (!(hourText && minuteText) && !dateText) {
        qCCritical(lcApp) << "时间显示组件未设置（需要 dateText 或 hourText+minuteText）！";
        return;
    }
    if (!HasLabels()) {
        qCCritical(lcApp)
            << "请设置时间显示组件（dateText 或 hourText+minuteText，以及 amText, pmText, weekdayText）！";
        return;
    }
    if (timeSyncButton)
        timeSyncButton->AddListener(this, [this] { SyncTimeWithAI(); });
    routine = StartSequence(DateTimeUpdateRoutine());
}

void ChatClock::OnDestroy() {
    StopSequence(routine);
}

QDateTime ChatClock::GetBeijingTime() const {
    const QDateTime china = Host()->Clock().ChinaNow();
    if (china.isValid())
        return china;
    qCCritical(lcApp) << "获取北京时间失败: 无法换算到中国标准时间";
    return Host()->Clock().Now();
}

void ChatClock::Show(const QString& hour, const QString& minute, bool morning, const QString& weekday) {
    // The hour and minute pair wins when both layouts are set; dateText is then left untouched.
    if (hourText && minuteText) {
        hourText->SetText(hour);
        minuteText->SetText(minute);
    } else if (dateText) {
        dateText->SetText(hour + minute);
    }
    if (amText)
        amText->setOpacity(morning ? 1 : 0.5);
    if (pmText)
        pmText->setOpacity(morning ? 0.5 : 1);
    if (weekdayText)
        weekdayText->SetText(weekday);
}

void ChatClock::UpdateDateTime() {
    if (!(hourText && minuteText) && !dateText) {
        qCCritical(lcApp) << "时间显示组件未设置（需要 dateText 或 hourText+minuteText）！";
        return;
    }
    if (!weekdayText) {
        qCCritical(lcApp) << "星期显示组件未设置（weekdayText）！";
        return;
    }
    static const char* const days[] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                       "FRIDAY", "SATURDAY", "SUNDAY"};
    const QDateTime t = GetBeijingTime();
    // An invalid date has dayOfWeek() 0, which would index the day names at -1, so fixed texts are
    // shown instead.
    if (!t.isValid()) {
        qCCritical(lcApp) << "更新时间显示时发生错误: 无效的时间";
        Show(QStringLiteral("00:"), QStringLiteral("00"), true, QStringLiteral("Monday"));
        return;
    }
    const int hour = t.time().hour();
    // Qt numbers Monday as 1: a Wednesday at 13:05 gives "13:", "05", morning false and days[2].
    // 12:00 already counts as PM.
    Show(Platform::Text::Format(u"{0:D2}:", hour), Platform::Text::Format(u"{0:D2}", t.time().minute()),
         hour < 12, QString::fromLatin1(days[t.date().dayOfWeek() - 1]));
}

void ChatClock::SyncTimeWithAI() {
    if (timeSyncButton)
        timeSyncButton->SetInteractable(false);
    // Caught here so that the button is enabled again below.
    try {
        UpdateDateTime();
    } catch (const std::exception& e) {
        qCCritical(lcApp).noquote() << QStringLiteral("同步时间时发生错误：") + QString::fromUtf8(e.what());
    }
    if (timeSyncButton)
        timeSyncButton->SetInteractable(true);
}

Host::Sequence ChatClock::DateTimeUpdateRoutine() {
    for (;;) {
        try {
            const QDateTime t = GetBeijingTime();
            // lastDisplayedTime starts out invalid, so the first pass draws at once.
            if (!lastDisplayedTime.isValid() || t.time().hour() != lastDisplayedTime.time().hour() ||
                t.time().minute() != lastDisplayedTime.time().minute()) {
                UpdateDateTime();
                // Set after the redraw: if that throws, the old value stays and the next second
                // tries again.
                lastDisplayedTime = t;
            }
        } catch (const std::exception& e) {
            qCWarning(lcApp).noquote()
                << QStringLiteral("更新时间时发生错误: ") + QString::fromUtf8(e.what());
        }
        co_await Host::Seconds{1};
    }
}

} // namespace DeepSeek
