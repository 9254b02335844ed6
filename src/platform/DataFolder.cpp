#include "platform/DataFolder.h"
#include "platform/Files.h"
#include <QDir>
#include <QStandardPaths>

namespace Platform {

QString DataFolder::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

DataFolder::DataFolder(const QString& path)
    : root(QDir(path).absolutePath()) {}

bool DataFolder::Open(QString* error) {
    if (!Files::MakeOwnerOnlyFolder(root)) {
        if (error)
            *error = QStringLiteral("can't create the data folder ") + root;
        return false;
    }
    lock = std::make_unique<QLockFile>(Path(QStringLiteral(".lock")));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        heldByAnother = lock->error() == QLockFile::LockFailedError;
        if (error)
            *error = heldByAnother ? QStringLiteral("Velmora is already running with the data folder ") + root
                                   : QStringLiteral("can't lock the data folder ") + root;
        lock.reset();
        return false;
    }
    return true;
}

QString DataFolder::Path(const QString& relative) const {
    return QDir(root).filePath(relative);
}

} // namespace Platform
