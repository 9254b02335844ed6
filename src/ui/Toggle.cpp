/*
 * Flips a switch on click and, when it turns on, has its group turn the other members off before
 * its own change is announced.
 */
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"

namespace Ui {

Toggle::Toggle(QQuickItem* parent)
    : Ui::Button(parent) {
    SetNavigation(Navigation::None);
}

Toggle::~Toggle() {
    SetGroup(nullptr);
}

void Toggle::SetIsOn(bool on) {
    if (isOn == on)
        return;
    SetIsOnWithoutNotify(on);
    Q_EMIT valueChanged(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    // Runs for silent changes too, so others that go off still raise their valueChanged.
    if (on && group)
        group->TurnedOn(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group == g)
        return;
    if (group)
        group->members.removeAll(this);
    group = g;
    if (group) {
        group->members.append(this);
        if (isOn)
            group->TurnedOn(this);
    }
    Q_EMIT groupChanged();
}

void Toggle::OnClick() {
    // Only clicks are held back; SetIsOn(false) can still leave none on.
    if (isOn && group && !group->allowSwitchOff)
        return;
    SetIsOn(!isOn);
}

} // namespace Ui
