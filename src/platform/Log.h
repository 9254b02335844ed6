#pragma once
#include <QLoggingCategory>

/// The app's log: three levels (information, warning, error) through logging categories.
/// Information lines may hold chat text, so they are shown only with --verbose.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcHost)
Q_DECLARE_LOGGING_CATEGORY(lcStore)
Q_DECLARE_LOGGING_CATEGORY(lcNet)
Q_DECLARE_LOGGING_CATEGORY(lcAudio)

namespace Platform::Log {

/// Turns information lines of every Velmora category on or off (off by default).
void SetVerbose(bool verbose);
bool IsVerbose();

} // namespace Platform::Log
