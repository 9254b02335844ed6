#pragma once
#include "ui/Button.h"
#include "ui/ToggleGroup.h"
#include <QPointer>

namespace Ui {

/// A switch: each click flips `isOn` and raises `valueChanged`. In a group, turning one on
/// turns the others off, and the one that is on stays on unless the group allows none.
class Toggle : public Ui::Button {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isOn READ IsOn WRITE SetIsOn NOTIFY valueChanged)
    Q_PROPERTY(Ui::ToggleGroup* group READ Group WRITE SetGroup NOTIFY groupChanged)

public:
    explicit Toggle(QQuickItem* parent = nullptr);
    ~Toggle() override;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    /// Sets the value without raising `valueChanged`.
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const { return group; }
    void SetGroup(ToggleGroup* group);

Q_SIGNALS:
    void valueChanged(bool isOn);
    void groupChanged();

protected:
    void OnClick() override;

private:
    bool isOn = false;
    QPointer<ToggleGroup> group;
};

} // namespace Ui
