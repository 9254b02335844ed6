#pragma once
#include <QString>

namespace App {

/// Tells, in a small window of its own, why the app could not start, for a user who started
/// it from a menu and sees no terminal. Returns when the user closes it. Shows nothing on a
/// platform without a screen (offscreen, minimal), where stderr is all there is.
void ShowStartError(const QString& title, const QString& detail);

} // namespace App
