#pragma once
#include <QList>
#include <QTime>

class QObject;
class TimeOfDayConfig;

/// The rules of the sky's periods, without a scene.
namespace SkyPeriods {

/// The four built-in periods (早晨 5:00, 中午 10:00, 黄昏 16:00, 夜晚 19:00), made as children
/// of `parent`, with the sky's own colours, counts and speeds and no sky picture.
QList<TimeOfDayConfig*> MakeBuiltIn(QObject* parent);

/// The period shown at `time`: the last of `periods` whose start is at most the time, or the
/// first when none is; -1 for an empty list. The list is taken in the order given.
int IndexAt(const QList<TimeOfDayConfig*>& periods, QTime time);

/// Which of the four sky objects a period's name selects: 0 morning, 1 noon, 2 dusk, 3 night;
/// any other name selects the morning.
int SkyObjectIndex(const QString& timeName);

} // namespace SkyPeriods
