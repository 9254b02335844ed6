/*
 * Defines the logging categories, which show warnings and above by default, and a switch for their
 * information lines.
 */
#include "platform/Log.h"

Q_LOGGING_CATEGORY(lcApp, "velmora.app", QtWarningMsg)
Q_LOGGING_CATEGORY(lcHost, "velmora.host", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStore, "velmora.store", QtWarningMsg)
Q_LOGGING_CATEGORY(lcNet, "velmora.net", QtWarningMsg)
Q_LOGGING_CATEGORY(lcAudio, "velmora.audio", QtWarningMsg)

namespace Platform::Log {

namespace {
bool verboseOn = false;
}

void SetVerbose(bool verbose) {
    verboseOn = verbose;
    // Each call replaces the rules set by the one before, so both variants spell out info and
    // debug.
    QLoggingCategory::setFilterRules(verbose ? QStringLiteral("velmora.*.info=true\nvelmora.*.debug=false")
                                             : QStringLiteral("velmora.*.info=false\nvelmora.*.debug=false"));
}

bool IsVerbose() {
    return verboseOn;
}

} // namespace Platform::Log
