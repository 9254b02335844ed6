#pragma once
#include "host/Sequence.h"
#include <QPointF>
#include <QPointer>

class QQuickItem;

namespace DeepSeek {

/// Lifts the chat's input field above a soft keyboard while it is edited and puts it back
/// after: 825 units up from where it stood at start. The owner switches it on.
class InputAreaRise {
public:
    static constexpr double INPUT_FIELD_RISE_HEIGHT = 825;

    /// Takes the field and its position now; nothing rises without a field.
    void Attach(QQuickItem* field);
    bool IsKnown() const { return field != nullptr; }
    bool IsRaised() const { return raised; }
    QPointF OriginalPosition() const { return original; }

    /// Raises the field; false when it was raised already or there is none.
    bool Rise();
    /// Puts the field back; false when it was not raised.
    bool Restore();
    /// One frame later, and again a frame after, lays the field and its text out anew, so
    /// that its text is drawn at the new place.
    Host::Sequence UpdateDisplay();

private:
    QPointer<QQuickItem> field;
    QPointF original;
    bool raised = false;
};

} // namespace DeepSeek
