#pragma once
#include "host/SceneObject.h"

namespace Ui {

/// A horizontal slider: pressing or dragging along it sets `value` between `minValue` and
/// `maxValue` (whole numbers when `wholeNumbers`), raising `valueChanged` on each change.
/// The thumb travels over the width less `thumbSize`, so the look can draw it inside.
class Slider : public Host::SceneObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ Value WRITE SetValue NOTIFY valueChanged)
    Q_PROPERTY(double minValue READ MinValue WRITE SetMinValue NOTIFY rangeChanged)
    Q_PROPERTY(double maxValue READ MaxValue WRITE SetMaxValue NOTIFY rangeChanged)
    Q_PROPERTY(bool wholeNumbers MEMBER wholeNumbers NOTIFY rangeChanged)
    Q_PROPERTY(double normalizedValue READ NormalizedValue NOTIFY valueChanged)
    Q_PROPERTY(double thumbSize MEMBER thumbSize NOTIFY rangeChanged)
    Q_PROPERTY(bool interactable READ Interactable WRITE SetInteractable NOTIFY stateChanged)
    Q_PROPERTY(bool pressed READ IsPressed NOTIFY stateChanged)

public:
    explicit Slider(QQuickItem* parent = nullptr);

    double Value() const { return value; }
    void SetValue(double value);
    /// Sets the value without raising `valueChanged`.
    void SetValueWithoutNotify(double value);
    double MinValue() const { return minValue; }
    void SetMinValue(double v);
    double MaxValue() const { return maxValue; }
    void SetMaxValue(double v);
    double NormalizedValue() const;
    bool Interactable() const { return interactable; }
    void SetInteractable(bool on);
    bool IsPressed() const { return pressed; }

    bool wholeNumbers = false;
    double thumbSize = 0;

Q_SIGNALS:
    void valueChanged(double value);
    void rangeChanged();
    void stateChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    double Clamp(double v) const;
    void SetFromX(double x);
    double value = 0, minValue = 0, maxValue = 1;
    bool interactable = true, pressed = false;
};

} // namespace Ui
