/*
 * Reaches the polish pass through Qt's private window class; null does nothing.
 */
#include "ui/Polish.h"
#include <private/qquickwindow_p.h>

namespace Ui {

void PolishPending(QQuickWindow* window) {
    if (window)
        QQuickWindowPrivate::get(window)->polishItems();
}

} // namespace Ui
