/*
 * Carries the text field's contract over to a multi-line edit by overriding the virtual calls of
 * TextField, whose own input stays unset. SetInput wires the edit's signals to the inherited blink
 * and focus handling, and inherited methods such as SetTextWithoutNotify and Update reach the edit
 * through the overrides. Without an edit, queries answer 0, false or empty and commands do
 * nothing. Caret and height changes also lead to KeepCaretInView, which scrolls the look's
 * flickable.
 */
#include "ui/TextArea.h"
#include <QFontMetricsF>
#include <private/qquicktextedit_p.h>

namespace Ui {

TextArea::TextArea(QObject* parent)
    : TextField(parent) {}

QQuickItem* TextArea::Input() const {
    return edit;
}

void TextArea::SetInput(QQuickItem* item) {
    // An item of another type casts to null and so detaches the current edit, just as a null item
    // does.
    auto* field = qobject_cast<QQuickTextEdit*>(item);
    if (field == edit)
        return;
    if (edit)
        disconnect(edit, nullptr, this, nullptr);
    edit = field;
    if (edit) {
        connect(edit, &QQuickTextEdit::textChanged, this, [this] {
            RestartBlink();
            if (!quiet)
                Q_EMIT valueChanged(edit->text());
        });
        connect(edit, &QQuickTextEdit::cursorPositionChanged, this, &TextArea::RestartBlink);
        // The caret's rectangle moves once the text is laid out anew; the view follows it after
        // the look has grown its scroller to the new text.
        connect(edit, &QQuickTextEdit::cursorRectangleChanged, this, &TextArea::KeepCaretInView,
                Qt::QueuedConnection);
        connect(edit, &QQuickItem::heightChanged, this, &TextArea::KeepCaretInView, Qt::QueuedConnection);
        connect(edit, &QQuickTextEdit::editingFinished, this, [this] { Q_EMIT endEdit(edit->text()); });
        connect(edit, &QQuickItem::activeFocusChanged, this, &TextArea::OnFocus);
    }
    Q_EMIT inputChanged();
}

QString TextArea::Text() const {
    return edit ? edit->text() : QString();
}

void TextArea::SetText(const QString& text) {
    if (edit)
        edit->setText(text);
}

int TextArea::CaretPosition() const {
    return edit ? edit->cursorPosition() : 0;
}

void TextArea::SetCaretPosition(int position) {
    if (edit)
        edit->setCursorPosition(std::clamp(position, 0, int(edit->text().size())));
}

int TextArea::SelectionAnchor() const {
    if (!edit)
        return 0;
    // The anchor is the end where the caret is not. Selecting from 7 back to 2 gives start 2, end
    // 7 and caret 2, so the answer is 7; with nothing selected both ends equal the caret.
    return edit->cursorPosition() == edit->selectionStart() ? edit->selectionEnd() : edit->selectionStart();
}

void TextArea::SetSelection(int anchor, int focus) {
    if (!edit)
        return;
    const int n = int(edit->text().size());
    anchor = std::clamp(anchor, 0, n);
    focus = std::clamp(focus, 0, n);
    // Placing the cursor drops the old selection and fixes the new anchor, so it has to come
    // before the move that extends to the focus.
    edit->setCursorPosition(anchor);
    edit->moveCursorSelection(focus, QQuickTextEdit::SelectCharacters);
}

void TextArea::Select() {
    if (edit)
        edit->forceActiveFocus(Qt::OtherFocusReason);
}

void TextArea::Deselect() {
    if (edit)
        edit->setFocus(false);
}

bool TextArea::IsFocused() const {
    return edit && edit->hasActiveFocus();
}

double TextArea::PreferredHeight(double width) const {
    if (!edit)
        return 0;
    // Measured on a separate layout, so the edit keeps its size; its padding is not counted in.
    return TextLayout{edit->text(), edit->font(), width}.PreferredHeight();
}

QList<CharInfo> TextArea::Characters() const {
    QList<CharInfo> out;
    if (!edit)
        return out;
    const QFontMetricsF metrics(edit->font());
    const int n = int(edit->text().size());
    for (int i = 0; i < n; ++i) {
        const QRectF at = edit->positionToRectangle(i);
        // Differing tops mean that the next position is on another line. Both get 1 added because
        // qFuzzyCompare is relative and fails when one side is 0, as a first line's top can be.
        const QRectF next = edit->positionToRectangle(i + 1);
        // The last character of a wrapped line has no neighbour on its line to measure by.
        const double advance = qFuzzyCompare(next.y() + 1, at.y() + 1)
                                   ? next.x() - at.x()
                                   : metrics.horizontalAdvance(edit->text()[i]);
        out.append({at.x(), at.y() + metrics.ascent(), advance, metrics.ascent(), -metrics.descent()});
    }
    return out;
}

int TextArea::PositionAt(QPointF point) const {
    return edit ? edit->positionAt(point.x(), point.y()) : 0;
}

void TextArea::KeepCaretInView() {
    if (!edit || !flickable)
        return;
    // The caret's line with the field's padding around it, so that the first and last lines
    // show whole.
    const QRectF caret = edit->mapRectToItem(flickable, edit->cursorRectangle())
                             .adjusted(0, -edit->property("topPadding").toDouble(), 0,
                                       edit->property("bottomPadding").toDouble());
    const double view = flickable->height();
    const double y = flickable->property("contentY").toDouble();
    const double contentHeight = flickable->property("contentHeight").toDouble();
    // In the flickable's coordinates the visible range is 0 to the view's height, so the overshoot
    // is the distance to scroll. With a view of 200 at contentY 50, a bottom of 230 gives 80; a
    // content height of 260 then limits that to 60.
    double next = y;
    if (caret.top() < 0)
        next = y + caret.top();
    else if (caret.bottom() > view)
        next = y + caret.bottom() - view;
    // The inner max keeps the upper bound from going below 0, which clamp does not allow, when the
    // content is shorter than the view.
    next = std::clamp(next, 0.0, std::max(0.0, contentHeight - view));
    if (!qFuzzyCompare(next + 1, y + 1))
        flickable->setProperty("contentY", next);
}

} // namespace Ui
