/*
 * Ties a text field's height to its text and its position to its focus. Start records the resting
 * position and height that later steps measure from, then connects the text signal. After that,
 * text changes resize the item, while Update eases it towards a target that switches with focus.
 */
#include "ui/InputFieldLayoutX.h"
#include "host/Engine.h"
#include "host/Stage.h"
#include "platform/Log.h"
#include "ui/Rect.h"
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace DeepSeek {

InputFieldLayoutX::InputFieldLayoutX(QObject* parent)
    : Host::Component(parent) {}

void InputFieldLayoutX::Start() {
    field = Ui::TextField::OnItem(inputField);
    if (!inputField || !field) {
        qCCritical(lcApp).noquote() << QStringLiteral("InputFieldLayoutX: inputField 未设置！");
        SetEnabled(false);
        return;
    }
    if (keepSpaceHolder && inputField->objectName() == QLatin1String("inputField")) {
        qCWarning(lcApp) << "InputFieldLayoutX: the chat's input field keeps no leading space";
        keepSpaceHolder = false;
    }
    inputFieldOriginPos = targetPosition = Ui::Rect::AnchoredPosition(inputField);
    initialHeight = inputField->height();
    listening = connect(field, &Ui::TextField::valueChanged, this, &InputFieldLayoutX::OnTextChanged);
    if (keepSpaceHolder) {
        isInternalChange = true;
        field->SetText(QStringLiteral(" "));
        field->SetCaretPosition(1);
        isInternalChange = false;
    }
}

void InputFieldLayoutX::OnTextChanged(const QString& text) {
    if (keepSpaceHolder && !isInternalChange) {
        // Setting the text here can signal a change again; the flag keeps that nested call from
        // editing the text, though it still sets the height.
        isInternalChange = true;
        if (text.isEmpty()) {
            field->SetText(QStringLiteral(" "));
            field->SetCaretPosition(1);
        } else if (!text.startsWith(QLatin1Char(' '))) {
            // Read before the text is replaced: the added space shifts the text by one, so caret 3
            // goes back as 4.
            const int caret = field->CaretPosition();
            field->SetText(QLatin1Char(' ') + text);
            field->SetCaretPosition(caret + 1);
        }
        isInternalChange = false;
    }
    const double measured = field->Input() ? field->PreferredHeight(inputField->width()) : initialHeight;
    // From an initial 60, a measured 35 leaves 60 and a measured 90 gives 110.
    inputField->setHeight(std::max(initialHeight, measured + 20));
}

void InputFieldLayoutX::Update() {
    if (!enableKeyboardAdjustment || !field || !inputField)
        return;
    const QQuickWindow* window = inputField->window();
    const double screenHeight = window && window->height() > 0 ? window->height() : Host::Stage::HEIGHT;
    const bool focused = field->IsFocused();
    if (focused != isFocused) {
        isFocused = focused;
        // Window pixels become stage units: in a window twice the stage's height, a rise of 820
        // adds 410.
        targetPosition =
            inputFieldOriginPos + QPointF(0, focused ? riseHeight * Host::Stage::HEIGHT / screenHeight : 0);
    }
    const QPointF now = Ui::Rect::AnchoredPosition(inputField);
    // At speed 0.5 a gap of 100 shrinks to 50, then 25; the clamp prevents overshooting.
    Ui::Rect::SetAnchoredPosition(inputField,
                                  now + (targetPosition - now) * std::clamp(animationSpeed, 0.0, 1.0));
}

void InputFieldLayoutX::OnDestroy() {
    disconnect(listening);
}

} // namespace DeepSeek
