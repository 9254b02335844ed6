#include "sky/WallClock.h"
#include "host/Engine.h"

void WallClock::Start() {
    Update();
}

void WallClock::Update() {
    const QTime now = Host()->Clock().Now().time();
    const int minutes = now.hour() * 60 + now.minute();
    if (minutes == shown)
        return;
    shown = minutes;
    if (hourHand)
        hourHand->setRotation(HourAngle(minutes));
    if (minuteHand)
        minuteHand->setRotation(MinuteAngle(minutes));
}
