/*
 * Finds, shows and hides parts of page views and sets the page navigation, keeping no state and
 * accepting null for views, labels and buttons.
 */
#include "memorybook/BookPages.h"
#include "host/SceneObject.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace BookPages {

QQuickItem* Part(QQuickItem* view, const char* name) {
    auto* object = qobject_cast<Host::SceneObject*>(view);
    return object ? object->FindChild(QLatin1String(name)) : nullptr;
}

QQuickItem* TextPart(QQuickItem* view, const char* name) {
    QQuickItem* part = Part(view, name);
    return part && part->property("text").isValid() ? part : nullptr;
}

void SetShown(QQuickItem* view, bool shown) {
    // A scene object is switched through SetActive; any other item falls back to its visibility.
    if (auto* object = qobject_cast<Host::SceneObject*>(view))
        object->SetActive(shown);
    else if (view)
        view->setVisible(shown);
}

// With index 0 of 3 the label reads "1/3", previous is off and next on; at index 2 next goes off.
void ShowNavigation(Ui::Label* number, Ui::Button* previous, Ui::Button* next, int index, int count) {
    if (number)
        number->SetText(count == 0 ? QStringLiteral("0/0")
                                   : QStringLiteral("%1/%2").arg(index + 1).arg(count));
    if (previous)
        previous->SetInteractable(count > 0 && index > 0);
    if (next)
        next->SetInteractable(count > 0 && index < count - 1);
}

} // namespace BookPages
