/*
 * Keeps at most one toggle on by switching the other live members off when one turns on.
 */
#include "ui/ToggleGroup.h"
#include "ui/Toggle.h"

namespace Ui {

QList<Toggle*> ToggleGroup::Members() const {
    QList<Toggle*> out;
    for (const auto& m : members)
        if (m)
            out.append(m);
    return out;
}

void ToggleGroup::TurnedOn(Toggle* toggle) {
    // Members() returns a copy, so slots that change the membership do not disturb the loop.
    for (Toggle* other : Members())
        if (other != toggle)
            other->SetIsOn(false);
}

} // namespace Ui
