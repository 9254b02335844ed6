/*
 * Moves one attached item between its remembered position and a raised one; the raised flag makes
 * a repeated Rise or Restore a no-op. Neither move lays the text out again: UpdateDisplay is a
 * separate sequence for that, spread over two frames.
 */
#include "chat/InputAreaRise.h"
#include "ui/Rect.h"
#include <QQuickItem>

namespace DeepSeek {

namespace {
// Polishes `item` and everything in it from the inside out, then asks for a redraw.
void Relayout(QQuickItem* item) {
    for (QQuickItem* child : item->childItems())
        Relayout(child);
    item->polish();
    item->ensurePolished();
    item->update();
}
} // namespace

void InputAreaRise::Attach(QQuickItem* item) {
    field = item;
    raised = false;
    if (field)
        original = Ui::Rect::AnchoredPosition(field);
}

bool InputAreaRise::Rise() {
    if (!field || raised)
        return false;
    Ui::Rect::SetAnchoredPosition(field, original + QPointF(0, INPUT_FIELD_RISE_HEIGHT));
    raised = true;
    return true;
}

bool InputAreaRise::Restore() {
    if (!field || !raised)
        return false;
    Ui::Rect::SetAnchoredPosition(field, original);
    raised = false;
    return true;
}

Host::Sequence InputAreaRise::UpdateDisplay() {
    co_await Host::Frames{1};
    if (!field)
        co_return;
    Relayout(field);
    co_await Host::Frames{1};
    // The item may be destroyed during a wait and the QPointer then reads null, hence a new test
    // after each frame.
    if (field)
        Relayout(field);
}

} // namespace DeepSeek
