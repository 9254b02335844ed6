/*
 * Replaces Qt's message handler with one that counts QML and JavaScript warnings and still prints
 * each message.
 */
#include "drive/QmlWarnings.h"
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace Drive::QmlWarnings {

namespace {

// Atomic because Qt calls the handler on whichever thread logs.
std::atomic<int> count{0};

bool IsQmlWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return false;
    const char* category = context.category ? context.category : "default";
    // The prefix covers "qt.qml" itself and categories below it, such as "qt.qml.binding".
    if (!std::strcmp(category, "qml") || !std::strcmp(category, "js") || !std::strncmp(category, "qt.qml", 6))
        return true;
    return !std::strcmp(category, "default") && message.contains(QLatin1String(".qml:"));
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (IsQmlWarning(type, context, message))
        ++count;
    const QString line = qFormatLogMessage(type, context, message);
    fprintf(stderr, "%s\n", qPrintable(line));
    // Flushed per message, so the log survives an abrupt end.
    fflush(stderr);
}

} // namespace

void Install() {
    qInstallMessageHandler(Handle);
}

int Count() {
    return count;
}

} // namespace Drive::QmlWarnings
