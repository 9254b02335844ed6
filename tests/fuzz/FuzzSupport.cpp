/*
 * Replaces Qt's message handler with one that discards its messages.
 */
#include "FuzzSupport.h"
#include <QtGlobal>

namespace Fuzz {

void Quiet() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

} // namespace Fuzz
