#pragma once
#include "host/Component.h"
#include "ui/TextField.h"
#include <QColor>
#include <QPointF>
#include <QPointer>

/// The selection look of a text field: its caret in `cursorColor`, `cursorWidth` wide,
/// blinking `cursorBlinkSpeed` times a second, and the field's own selection drawn in
/// `selectionColor` with `selectedTextColor` text (the text stays plain). A double tap (two
/// taps within 0.3 s of scaled time) selects all; the first tap after creation or after a
/// double tap puts the caret before the nearest character; later single taps are the field's
/// own; a drag from a tap of ours selects the range it covers.
class CustomTextInputField : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor cursorColor MEMBER cursorColor NOTIFY changed)
    Q_PROPERTY(double cursorWidth MEMBER cursorWidth NOTIFY changed)
    Q_PROPERTY(double cursorBlinkSpeed MEMBER cursorBlinkSpeed NOTIFY changed)
    Q_PROPERTY(QColor selectionColor MEMBER selectionColor NOTIFY changed)
    Q_PROPERTY(QColor selectedTextColor MEMBER selectedTextColor NOTIFY changed)
    Q_PROPERTY(QColor normalTextColor MEMBER normalTextColor NOTIFY changed)

public:
    static constexpr double DOUBLE_CLICK_TIME = 0.3;

    explicit CustomTextInputField(QObject* parent = nullptr);

    /// The index (0 to count − 1) of the character nearest `point`, in the input's coordinates.
    int NearestCharacter(QPointF point) const;

    void Awake() override;
    void OnDisable() override;

    QColor cursorColor{255, 255, 255}, selectionColor{51, 128, 230, 128};
    QColor selectedTextColor{255, 255, 255}, normalTextColor{255, 255, 255};
    double cursorWidth = 2, cursorBlinkSpeed = 0.5;

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Tap(QPointF at);
    QPointer<Ui::TextField> inputField;
    bool isFirstClick = true, isDragging = false, tracking = false;
    double lastClickTime = -1;
    int dragStartCaretPosition = 0;
    QPointF pressAt;
};
