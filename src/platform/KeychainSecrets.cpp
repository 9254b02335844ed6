/*
 * Runs one QtKeychain job per call, built on the stack under `service` and the entry's name. Run
 * turns the asynchronous job into a blocking call, and the methods turn its error into a result,
 * logging real failures. Probe and IsSet go through the other methods, so they share that
 * handling.
 */
#include "platform/KeychainSecrets.h"
#include "platform/Log.h"
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace Platform {

namespace {

const QString PROBE = QStringLiteral("keychain-probe");

/// Runs a job to its end on a local event loop and gives its error.
QKeychain::Error Run(QKeychain::Job& job) {
    // The job lives on the caller's stack and is asked for its text or error after this returns,
    // so it must not delete itself.
    job.setAutoDelete(false);
    job.setInsecureFallback(false); // never a plain-text store behind our back
    // Other events of the thread are delivered while this loop waits, so unrelated slots can run
    // in the middle of a call.
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error();
}

} // namespace

KeychainSecrets::KeychainSecrets(QString s)
    : service(std::move(s)) {}

bool KeychainSecrets::Probe() {
    if (!Put(PROBE, QStringLiteral("1")))
        return false;
    Delete(PROBE);
    return true;
}

std::optional<QString> KeychainSecrets::Get(const QString& name) {
    QKeychain::ReadPasswordJob job(service);
    job.setKey(name);
    const QKeychain::Error error = Run(job);
    if (error == QKeychain::NoError)
        return job.textData();
    // A missing entry is an ordinary answer and stays out of the log.
    if (error != QKeychain::EntryNotFound)
        qCWarning(lcStore) << "keychain read failed:" << job.errorString();
    return std::nullopt;
}

bool KeychainSecrets::IsSet(const QString& name) {
    return Get(name).has_value();
}

bool KeychainSecrets::Put(const QString& name, const QString& value) {
    QKeychain::WritePasswordJob job(service);
    job.setKey(name);
    job.setTextData(value);
    if (Run(job) == QKeychain::NoError)
        return true;
    qCWarning(lcStore) << "keychain write failed:" << job.errorString();
    return false;
}

bool KeychainSecrets::Delete(const QString& name) {
    QKeychain::DeletePasswordJob job(service);
    job.setKey(name);
    const QKeychain::Error error = Run(job);
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        return true;
    qCWarning(lcStore) << "keychain delete failed:" << job.errorString();
    return false;
}

} // namespace Platform
