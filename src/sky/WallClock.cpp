#include "sky/WallClock.h"
#include "host/Engine.h"

void WallClock::Start() {
    Update();
}

void WallClock::Update() {
    // The hands turn once a minute: reading the local time a few times a second is enough
    // for them to turn within a quarter of a second of it.
    const double real = Host()->Clock().RealTime();
    if (real < nextLook)
        return;
    nextLook = real + 0.25;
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
