/*
 * Splits a growing text into still lines and a moving end, so that a new piece of text lays out
 * only the end again. At first the given label is the moving stretch and `still` is empty. Each
 * time the end reaches MOVING_LINES lines, Grow freezes all but its last line and moves that line
 * to a new label below. Collapse joins everything in the first label again.
 */
#include "ui/GrowingText.h"
#include "ui/Label.h"

namespace Ui {

GrowingText::GrowingText(Label* l, const QString& shown, double height)
    : label(l)
    , moving(shown)
    , movingHeight(height) {}

GrowingText::~GrowingText() {
    for (auto& piece : pieces)
        delete piece.data();
    // Grow sets an explicit height only once there are pieces, so only then is there one to give
    // back.
    if (label && !pieces.isEmpty())
        label->resetHeight();
}

Label* GrowingText::Moving() const {
    return pieces.isEmpty() ? label.data() : pieces.last().data();
}

Label* GrowingText::NewPiece(double y) {
    auto* piece = new Label(label);
    // The QObject parent makes a piece go when the label does; the QPointers in `pieces` then turn
    // null.
    piece->setParent(label);
    piece->setFont(label->font());
    piece->setColor(label->color());
    piece->setWrapMode(label->wrapMode());
    piece->setHAlign(label->hAlign());
    piece->setLineHeightMode(label->lineHeightMode());
    piece->setLineHeight(label->lineHeight());
    piece->setStyle(label->style());
    piece->setStyleColor(label->styleColor());
    piece->setWidth(label->width());
    piece->setY(y);
    pieces.append(piece);
    return piece;
}

bool GrowingText::Grow(const QString& text) {
    // Only the still part must match; the moving end may differ but the whole must not get
    // shorter. With "ab" still and "cd" moving, "abXY" is taken and "abX" is refused.
    if (!label || !Moving() || !text.startsWith(still) || text.size() < still.size() + moving.size())
        return false;
    moving = text.mid(still.size());
    // The moving stretch is laid out once, by its label; its lines are read from there.
    Moving()->SetText(moving);
    QList<LineInfo> lines = Moving()->LaidOutLines();
    if (lines.isEmpty() && !moving.isEmpty()) {
        TextLayout layout = Moving()->Layout(label->width());
        layout.text = moving;
        lines = layout.Lines();
    }
    // With eight lines of height 20, seven stay: `stillHeight` grows by 140, the new piece stands
    // at 140 and `movingHeight` becomes 20, so the total is still 160. A stretch with a newline is
    // not split.
    if (lines.size() >= MOVING_LINES && !moving.contains(QLatin1Char('\n'))) {
        // All but the last line are left still where they stand; the last starts a new
        // moving stretch under them.
        const LineInfo& last = lines.last();
        Moving()->SetText(moving.left(last.start));
        // `last.start` counts from the start of the old `moving`, so `moving` may be cut only
        // after this.
        still += moving.left(last.start);
        stillHeight += last.y;
        moving = moving.mid(last.start);
        NewPiece(stillHeight)->SetText(moving);
        movingHeight = last.height;
    } else {
        movingHeight = lines.isEmpty() ? 0 : lines.last().y + lines.last().height;
    }
    if (!pieces.isEmpty())
        label->setHeight(Height());
    return true;
}

void GrowingText::Collapse() {
    if (!label || pieces.isEmpty())
        return;
    // The text is joined before `still` and `moving` are overwritten below.
    const QString whole = Text();
    for (auto& piece : pieces)
        delete piece.data();
    pieces.clear();
    label->resetHeight();
    label->SetText(whole);
    still.clear();
    moving = whole;
    stillHeight = 0;
    movingHeight = label->PreferredHeight(label->width());
}

} // namespace Ui
