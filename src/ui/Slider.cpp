/*
 * Turns the x of a left press or drag into a value. Mouse events go through SetFromX to SetValue,
 * which clamps and signals only a real change. Moves and releases count only after a press that
 * set the pressed flag.
 */
#include "ui/Slider.h"
#include "ui/GroupAlpha.h"
#include <QMouseEvent>
#include <cmath>

namespace Ui {

Slider::Slider(QQuickItem* parent)
    : Host::SceneObject(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setKeepMouseGrab(true); // a drag along the slider is not a scroll of the view around it
}

double Slider::Clamp(double v) const {
    // The bounds are sorted because std::clamp needs the lower one first, so a range from 10 down
    // to 0 works too.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(double v) {
    v = Clamp(v);
    if (v == value)
        return;
    value = v;
    Q_EMIT valueChanged(value);
}

void Slider::SetValueWithoutNotify(double v) {
    value = Clamp(v);
}

void Slider::SetMinValue(double v) {
    minValue = v;
    Q_EMIT rangeChanged();
    SetValue(value);
}

void Slider::SetMaxValue(double v) {
    maxValue = v;
    Q_EMIT rangeChanged();
    SetValue(value);
}

double Slider::NormalizedValue() const {
    return maxValue == minValue ? 0 : (value - minValue) / (maxValue - minValue);
}

void Slider::SetInteractable(bool on) {
    if (interactable == on)
        return;
    interactable = on;
    Q_EMIT stateChanged();
}

void Slider::SetFromX(double x) {
    const double travel = std::max(1.0, width() - thumbSize);
    // At width 220 and thumbSize 20, x = 60 gives (60 - 10) / 200 = 0.25, or 2.5 in a range of 0
    // to 10.
    const double t = std::clamp((x - thumbSize / 2) / travel, 0.0, 1.0);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::mousePressEvent(QMouseEvent* event) {
    if (!GroupAlpha::BlocksInputAt(this)) {
        event->ignore();
        return;
    }
    // The event stays accepted here, so a disabled slider swallows the press instead of passing it
    // to what lies below.
    if (!interactable || !GroupAlpha::InteractableAt(this))
        return;
    pressed = true;
    Q_EMIT stateChanged();
    SetFromX(event->position().x());
}

void Slider::mouseMoveEvent(QMouseEvent* event) {
    if (pressed)
        SetFromX(event->position().x());
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed)
        SetFromX(event->position().x());
    mouseUngrabEvent();
}

void Slider::mouseUngrabEvent() {
    if (!pressed)
        return;
    pressed = false;
    Q_EMIT stateChanged();
}

} // namespace Ui
