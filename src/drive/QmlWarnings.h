#pragma once

namespace Drive::QmlWarnings {

/// Installs a message handler that prints every message to standard error as usual and
/// counts the warnings of QML and JavaScript (categories "qml", "js" and "qt.qml.*", and
/// uncategorised ones that point into a QML file), so that a run can fail on them.
void Install();
int Count();

} // namespace Drive::QmlWarnings
