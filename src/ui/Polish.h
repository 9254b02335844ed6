#pragma once

class QQuickWindow;

namespace Ui {

/// Runs the polish step of the window's coming frame now: the positioners, layouts and texts
/// that wait for it settle where that frame would draw them. Pointer events are delivered to
/// items where they stand, so whatever places the pointer by the items' geometry between two
/// drawn frames calls this first.
void PolishPending(QQuickWindow* window);

} // namespace Ui
