#include "sky/RoomPeriod.h"
#include "host/Engine.h"
#include <algorithm>

namespace {

// Window and cloud colours multiply the drawings; counts are what the sky shows at rest.
const RoomPeriod::Period PERIODS[RoomPeriod::COUNT] = {
    {"morning", "早晨", 5, QColor::fromRgbF(1, 0.9f, 0.7f), QColor::fromRgbF(0.9f, 0.95f, 1), 3, 3, 0},
    {"noon", "中午", 10, QColor::fromRgbF(1, 1, 1), QColor::fromRgbF(1, 1, 1), 5, 3, 0},
    {"dusk", "黄昏", 16, QColor::fromRgbF(1, 0.6f, 0.4f), QColor::fromRgbF(1, 0.8f, 0.6f), 2, 0, 0},
    {"night", "夜晚", 19, QColor::fromRgbF(0.2f, 0.2f, 0.3f), QColor::fromRgbF(0.2f, 0.2f, 0.4f), 0, 0, 15},
};

} // namespace

const RoomPeriod::Period& RoomPeriod::At(int i) {
    return PERIODS[std::clamp(i, 0, COUNT - 1)];
}

int RoomPeriod::IndexAt(QTime time) {
    const int minutes = time.hour() * 60 + time.minute();
    for (int i = COUNT - 1; i >= 0; --i)
        if (PERIODS[i].startHour * 60 <= minutes)
            return i;
    return 0;
}

QString RoomPeriod::Key() const {
    // Empty until chosen, so that no picture loads for a period the room will not show.
    return chosen ? QString::fromLatin1(Current().key) : QString();
}

QString RoomPeriod::Name() const {
    return chosen ? QString::fromUtf8(Current().name) : QString();
}

void RoomPeriod::Awake() {
    index = IndexAt(Host()->Clock().Now().time());
    chosen = true;
    Q_EMIT changed();
}
