/*
 * Asks the desktop's screen saver service to hold off when constructed, and gives the hold back in
 * the destructor using the cookie the service returned.
 */
#include "frame/ScreenAwake.h"
#include <QCoreApplication>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusInterface>
#include <QtDBus/QDBusReply>

namespace {
const QString SERVICE = QStringLiteral("org.freedesktop.ScreenSaver");
const QString PATH = QStringLiteral("/org/freedesktop/ScreenSaver");
} // namespace

ScreenAwake::ScreenAwake(const QString& reason) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusInterface saver(SERVICE, PATH, SERVICE, bus);
    if (!saver.isValid())
        return;
    const QDBusReply<unsigned> reply =
        saver.call(QStringLiteral("Inhibit"), QCoreApplication::applicationName(), reason);
    if (reply.isValid())
        cookie = reply.value();
}

ScreenAwake::~ScreenAwake() {
    // Still zero when the constructor returned early or the reply was not valid.
    if (!cookie)
        return;
    QDBusInterface saver(SERVICE, PATH, SERVICE, QDBusConnection::sessionBus());
    // NoBlock sends the call without waiting for an answer, so destruction isn't held up.
    if (saver.isValid())
        saver.call(QDBus::NoBlock, QStringLiteral("UnInhibit"), cookie);
}
