#pragma once
#include <QString>

class QQuickItem;
namespace Ui {
class Button;
class Label;
} // namespace Ui

/// What both memory books do with page views made from a template: find a part by name,
/// show or hide a view, and show the page number and the navigation.
namespace BookPages {

/// The item named `name` below `view`, or nothing.
QQuickItem* Part(QQuickItem* view, const char* name);
/// The part named `name` when it has a `text` property (a field), or nothing.
QQuickItem* TextPart(QQuickItem* view, const char* name);
void SetShown(QQuickItem* view, bool shown);
/// "{index+1}/{count}" ("0/0" without pages); previous and next usable where they lead.
void ShowNavigation(Ui::Label* number, Ui::Button* previous, Ui::Button* next, int index, int count);

} // namespace BookPages
