/*
 * Styles a text field and steps in front of its mouse handling. Awake copies the colours and caret
 * settings to the field and installs an event filter on its input. The filter passes each press to
 * Tap, which either handles it or leaves it to the field; that answer, kept in `tracking`, decides
 * who gets the moves and the release that follow.
 */
#include "ui/CustomTextInputField.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QStyleHints>
#include <cmath>
#include <limits>

CustomTextInputField::CustomTextInputField(QObject* parent)
    : Host::Component(parent) {}

void CustomTextInputField::Awake() {
    inputField = Ui::TextField::OnItem(Item());
    if (!inputField || !inputField->Input()) {
        qCCritical(lcApp) << "[CustomTextInputField] belongs on an object with a text field";
        return;
    }
    // The alpha is forced to 1, so a translucent `cursorColor` still gives a solid caret.
    QColor caret = cursorColor;
    caret.setAlphaF(1);
    inputField->caretColor = caret;
    inputField->caretWidth = std::trunc(cursorWidth);
    inputField->blinkRate = cursorBlinkSpeed;
    inputField->textColor = normalTextColor;
    inputField->selectionColor = selectionColor;
    QColor selectedText = selectedTextColor;
    selectedText.setAlphaF(1);
    inputField->selectedTextColor = selectedText;
    // The style fields are written directly, so the signal is sent by hand, once, after the last
    // of them.
    Q_EMIT inputField->styleChanged();
    inputField->Input()->installEventFilter(this);
}

void CustomTextInputField::OnDisable() {
    // A drag cut short by disabling must not go on later, and the next single tap places the caret
    // again.
    isFirstClick = true;
    isDragging = tracking = false;
}

int CustomTextInputField::NearestCharacter(QPointF point) const {
    const QList<Ui::CharInfo> chars = inputField ? inputField->Characters() : QList<Ui::CharInfo>();
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < chars.size(); ++i) {
        // Measures to the character's middle on its baseline. With two characters 10 wide on one
        // line, the middles are at 5 and 15, so x = 9 picks 0 and x = 11 picks 1. Without
        // characters the result stays 0.
        const double d =
            std::hypot(point.x() - (chars[i].originX + chars[i].advance / 2), point.y() - chars[i].baseline);
        if (d < bestDistance) { // the first of equals wins
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

bool CustomTextInputField::Tap(QPointF at) {
    const double now = Host()->Clock().Time();
    // A negative time means no tap yet. The time is renewed by a double tap too, so a third quick
    // tap selects all again.
    const bool doubleTap = lastClickTime >= 0 && now - lastClickTime < DOUBLE_CLICK_TIME;
    lastClickTime = now;
    if (doubleTap) {
        inputField->Select();
        inputField->SelectAll();
        isFirstClick = true;
        return true;
    }
    if (!isFirstClick)
        return false; // the field's own handling
    inputField->Select();
    const int at_ = NearestCharacter(at);
    inputField->SetSelection(at_, at_);
    isFirstClick = false;
    dragStartCaretPosition = at_;
    return true;
}

bool CustomTextInputField::eventFilter(QObject* watched, QEvent* event) {
    // The filter stays installed while the component is disabled, so it has to let events through
    // itself.
    if (!inputField || watched != inputField->Input() || !IsActiveAndEnabled())
        return false;
    // The cast comes before the type is known; `mouse` may be used only in the mouse cases below.
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressAt = mouse->position();
        tracking = Tap(pressAt);
        return tracking;
    case QEvent::MouseMove:
        if (!tracking)
            return false;
        if (!isDragging && (mouse->position() - pressAt).manhattanLength() >=
                               QGuiApplication::styleHints()->startDragDistance()) {
            isDragging = true;
            // The range starts where the press was, not where the drag was noticed. A double tap
            // leaves no start position of its own, so it is worked out here.
            dragStartCaretPosition = NearestCharacter(pressAt);
        }
        if (isDragging)
            inputField->SetSelection(dragStartCaretPosition, NearestCharacter(mouse->position()));
        return true;
    case QEvent::MouseButtonRelease:
        // The release is swallowed only if the press was, so the input never gets half a click.
        if (!tracking)
            return false;
        tracking = isDragging = false;
        return true;
    default:
        return false;
    }
}
