/*
 * Adapts a one-line text input to the calls and signals that components use, and times its caret.
 * SetInput connects the input, after which text, caret and focus changes all pass through
 * RestartBlink, and Update then recomputes the caret's visibility as time passes. The methods that
 * are not virtual work through the virtual ones, so they serve TextArea's edit as well. Positions
 * count from 0 to the text's length, and setters clamp to that range.
 */
#include "ui/TextField.h"
#include "host/Engine.h"
#include "ui/Theme.h"
#include <QFontMetricsF>
#include <cmath>
#include <private/qquicktextinput_p.h>

namespace Ui {

TextField::TextField(QObject* parent)
    : Host::Component(parent) {
    const Theme* theme = Theme::Get();
    caretColor = theme->coral;
    textColor = theme->ink;
    selectionColor = theme->dustyBlue;
    selectedTextColor = theme->ink;
}

// Looks first among the item's direct children, then among those of up to three ancestors. On an
// ancestor the adapter must name this very item as its input, so that an enclosing or neighbouring
// field's adapter is not returned by mistake.
TextField* TextField::OnItem(const QQuickItem* item) {
    if (!item)
        return nullptr;
    for (QObject* child : item->children())
        if (auto* adapter = qobject_cast<TextField*>(child))
            return adapter;
    // The input itself: its adapter sits on the look, a few items up (a multi-line field's
    // input lies inside the look's scroller).
    int levels = 3;
    for (const QQuickItem* look = item->parentItem(); look && levels-- > 0; look = look->parentItem())
        for (QObject* child : look->children())
            if (auto* adapter = qobject_cast<TextField*>(child); adapter && adapter->Input() == item)
                return adapter;
    return nullptr;
}

QQuickItem* TextField::Input() const {
    return input;
}

void TextField::SetInput(QQuickItem* item) {
    auto* field = qobject_cast<QQuickTextInput*>(item);
    if (field == input)
        return;
    // Drops every connection from the old input to this object, lambdas included; otherwise its
    // signals would still be handled here after the switch.
    if (input)
        disconnect(input, nullptr, this, nullptr);
    input = field;
    if (input) {
        connect(input, &QQuickTextInput::textChanged, this, [this] {
            RestartBlink();
            if (!quiet)
                Q_EMIT valueChanged(input->text());
        });
        connect(input, &QQuickTextInput::cursorPositionChanged, this, &TextField::RestartBlink);
        connect(input, &QQuickTextInput::accepted, this, [this] { Q_EMIT submitted(input->text()); });
        connect(input, &QQuickTextInput::editingFinished, this, [this] { Q_EMIT endEdit(input->text()); });
        connect(input, &QQuickItem::activeFocusChanged, this, &TextField::OnFocus);
    }
    Q_EMIT inputChanged();
}

QString TextField::Text() const {
    return input ? input->text() : QString();
}

void TextField::SetText(const QString& text) {
    if (input)
        input->setText(text);
}

// The flag only works because the input emits its change while SetText is still running. The
// change handler then skips valueChanged but still restarts the blink.
void TextField::SetTextWithoutNotify(const QString& text) {
    quiet = true;
    SetText(text);
    quiet = false;
}

int TextField::CaretPosition() const {
    return input ? input->cursorPosition() : 0;
}

void TextField::SetCaretPosition(int position) {
    if (input)
        input->setCursorPosition(std::clamp(position, 0, int(input->text().size())));
}

int TextField::SelectionAnchor() const {
    if (!input)
        return 0;
    // The caret sits at one end of the selection and the anchor is the other: with 2 to 7 selected
    // and the caret at 7, the anchor is 2.
    return input->cursorPosition() == input->selectionStart() ? input->selectionEnd()
                                                              : input->selectionStart();
}

int TextField::SelectionFocus() const {
    return CaretPosition();
}

void TextField::SetSelection(int anchor, int focus) {
    if (!input)
        return;
    const int n = int(input->text().size());
    anchor = std::clamp(anchor, 0, n);
    focus = std::clamp(focus, 0, n);
    input->setCursorPosition(anchor);
    input->moveCursorSelection(focus, QQuickTextInput::SelectCharacters);
}

void TextField::SelectAll() {
    SetSelection(0, int(Text().size()));
}

void TextField::Select() {
    if (input)
        input->forceActiveFocus(Qt::OtherFocusReason);
}

void TextField::Deselect() {
    if (input)
        input->setFocus(false);
}

bool TextField::IsFocused() const {
    return input && input->hasActiveFocus();
}

void TextField::OnFocus(bool focused) {
    RestartBlink();
    if (focused)
        Q_EMIT selected();
    else
        Q_EMIT deselected();
}

// Starts a new blink period at the present moment and shows the caret at once if the field has
// focus. As each edit and caret move comes through here, the caret stays lit during steady typing.
void TextField::RestartBlink() {
    if (Host::Engine* engine = Host())
        blinkStart = engine->Clock().RealTime();
    const bool visible = IsFocused();
    if (visible != caretVisible) {
        caretVisible = visible;
        Q_EMIT caretVisibleChanged();
    }
}

void TextField::Update() {
    bool visible = IsFocused();
    // The caret is lit for the first half of each period. At a rate of 2 the period is 0.5: 1.1
    // seconds after the restart the remainder is 0.1, below 0.25, so it shows; at 1.3 the
    // remainder is 0.3 and it is hidden.
    if (visible && blinkRate > 0) {
        const double period = 1.0 / blinkRate;
        visible = std::fmod(Host()->Clock().RealTime() - blinkStart, period) < period / 2;
    }
    if (visible != caretVisible) {
        caretVisible = visible;
        Q_EMIT caretVisibleChanged();
    }
}

double TextField::PreferredHeight(double width) const {
    if (!input)
        return 0;
    // Uses the displayed text, so a masked field is measured by its mask characters.
    return TextLayout{input->displayText(), input->font(), width}.PreferredHeight();
}

QList<CharInfo> TextField::Characters() const {
    QList<CharInfo> out;
    if (!input)
        return out;
    const QFontMetricsF metrics(input->font());
    const int n = int(input->displayText().size());
    for (int i = 0; i < n; ++i) {
        const QRectF at = input->positionToRectangle(i);
        // Position i + 1 is also valid for the last character, where it is the caret's place after
        // the text.
        const QRectF next = input->positionToRectangle(i + 1);
        const double baseline = at.y() + metrics.ascent();
        out.append({at.x(), baseline, next.x() - at.x(), metrics.ascent(), -metrics.descent()});
    }
    return out;
}

int TextField::PositionAt(QPointF point) const {
    const QList<CharInfo> chars = Characters();
    // The first character whose middle lies right of the point wins. With cells at 10 and 30, each
    // 20 wide, x = 19 gives 0, 20 gives 1 and 40 gives 2, the end; the point's y plays no part.
    for (int i = 0; i < chars.size(); ++i)
        if (point.x() < chars[i].originX + chars[i].advance / 2)
            return i;
    return int(chars.size());
}

} // namespace Ui
