#pragma once
#include "host/Component.h"
#include "ui/TextField.h"
#include <QPointF>
#include <QPointer>

namespace DeepSeek {

/// Makes a text field grow with its text (never below its height at start) and, with
/// `enableKeyboardAdjustment`, rise by `riseHeight` screen pixels while it is being edited,
/// covering `animationSpeed` of the remaining way each frame. With `keepSpaceHolder` the
/// text always starts with one space; that is refused for the chat's input field (the field
/// named "inputField"), whose text is the user's message as typed.
class InputFieldLayoutX : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* inputField MEMBER inputField NOTIFY changed)
    Q_PROPERTY(bool enableKeyboardAdjustment MEMBER enableKeyboardAdjustment NOTIFY changed)
    Q_PROPERTY(bool keepSpaceHolder MEMBER keepSpaceHolder NOTIFY changed)
    Q_PROPERTY(double riseHeight MEMBER riseHeight NOTIFY changed)
    Q_PROPERTY(double animationSpeed MEMBER animationSpeed NOTIFY changed)

public:
    explicit InputFieldLayoutX(QObject* parent = nullptr);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    QPointer<QQuickItem> inputField;
    bool enableKeyboardAdjustment = false, keepSpaceHolder = false;
    double riseHeight = 820, animationSpeed = 0.5;

Q_SIGNALS:
    void changed();

private:
    void OnTextChanged(const QString& text);
    QPointer<Ui::TextField> field;
    bool isFocused = false, isInternalChange = false;
    QPointF inputFieldOriginPos, targetPosition;
    double initialHeight = 0;
    QMetaObject::Connection listening;
};

} // namespace DeepSeek
