/*
 * Makes the built-in periods as config objects and answers two lookups: which entry of a list
 * covers a time, and which sky object a name selects. IndexAt works on whatever list it is given,
 * while SkyObjectIndex knows only the four built-in names.
 */
#include "sky/SkyPeriods.h"
#include "sky/TimeOfDayConfig.h"

namespace SkyPeriods {

namespace {

struct BuiltIn {
    const char* name;
    int startHour;
    QColor cloudColor, windowColor;
    int clouds, birds, stars;
    bool spawnBirds;
    float cloudSpeed, birdSpeed;
};

const BuiltIn BUILT_IN[] = {
    {"早晨", 5, QColor::fromRgbF(0.9f, 0.95f, 1, 1), QColor::fromRgbF(1, 0.9f, 0.7f, 1), 3, 3, 0, true, 0.4f,
     0.8f},
    {"中午", 10, QColor::fromRgbF(1, 1, 1, 1), QColor::fromRgbF(1, 1, 1, 1), 5, 3, 0, true, 0.6f, 1.2f},
    {"黄昏", 16, QColor::fromRgbF(1, 0.8f, 0.6f, 1), QColor::fromRgbF(1, 0.6f, 0.4f, 1), 2, 0, 0, false, 0.3f,
     0.7f},
    {"夜晚", 19, QColor::fromRgbF(0.2f, 0.2f, 0.4f, 1), QColor::fromRgbF(0.2f, 0.2f, 0.3f, 1), 0, 0, 15,
     false, 0.1f, 0.7f},
};

} // namespace

// Each config belongs to `parent`, which deletes it; with a null parent the caller must. Start
// minute and sky picture keep the config's defaults.
QList<TimeOfDayConfig*> MakeBuiltIn(QObject* parent) {
    QList<TimeOfDayConfig*> out;
    for (const BuiltIn& b : BUILT_IN) {
        auto* c = new TimeOfDayConfig(parent);
        c->timeName = QString::fromUtf8(b.name);
        c->startHour = b.startHour;
        c->cloudColor = b.cloudColor;
        c->windowColor = b.windowColor;
        c->maxClouds = b.clouds;
        c->maxBirds = b.birds;
        c->maxStars = b.stars;
        c->spawnBirds = b.spawnBirds;
        c->cloudSpeed = b.cloudSpeed;
        c->birdSpeed = b.birdSpeed;
        c->starTwinkleSpeed = 1;
        out.append(c);
    }
    return out;
}

int IndexAt(const QList<TimeOfDayConfig*>& periods, QTime time) {
    if (periods.isEmpty())
        return -1;
    // 15:59 gives 959: dusk (960) has not begun, so the backward search stops at noon (600), index
    // 1.
    const int minutes = time.hour() * 60 + time.minute();
    for (qsizetype i = periods.size() - 1; i >= 0; --i)
        if (periods[i] && periods[i]->StartMinutes() <= minutes)
            return int(i);
    // With the built-in list, 03:00 (180) precedes even the 300 of morning, so the small hours
    // show morning, not night.
    return 0;
}

int SkyObjectIndex(const QString& timeName) {
    static const QString names[] = {QStringLiteral("早晨"), QStringLiteral("中午"), QStringLiteral("黄昏"),
                                    QStringLiteral("夜晚")};
    for (int i = 0; i < 4; ++i)
        if (timeName == names[i])
            return i;
    return 0;
}

} // namespace SkyPeriods
