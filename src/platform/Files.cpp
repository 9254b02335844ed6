#include "platform/Files.h"
#include "platform/Log.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Platform::Files {

namespace {

bool SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool Fail(QString* error, const QString& what) {
    if (error)
        *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace

bool WriteAtomic(const QString& path, const QByteArray& bytes, QString* error) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QByteArray temp = QFile::encodeName(path + QStringLiteral(".tmp"));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return Fail(error, QStringLiteral("can't create ") + path + QStringLiteral(".tmp"));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Fail(error, QStringLiteral("can't write ") + path);
            ::close(fd);
            ::unlink(temp.constData());
            return false;
        }
        done += n;
    }
    if (::fsync(fd) != 0) {
        Fail(error, QStringLiteral("can't sync ") + path);
        ::close(fd);
        ::unlink(temp.constData());
        return false;
    }
    ::close(fd);
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        Fail(error, QStringLiteral("can't replace ") + path);
        ::unlink(temp.constData());
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<QByteArray> Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QString SetAsideName(const QString& path, const QDateTime& when) {
    return path + QStringLiteral(".unreadable-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString SetAside(const QString& path) {
    if (!QFile::exists(path))
        return {};
    QString target = SetAsideName(path, QDateTime::currentDateTime());
    for (int n = 2; QFile::exists(target); ++n)
        target = SetAsideName(path, QDateTime::currentDateTime()) + QStringLiteral("-%1").arg(n);
    const auto bytes = Read(path);
    if (!bytes || !WriteAtomic(target, *bytes)) {
        qCCritical(lcStore) << "could not set aside" << path;
        return {};
    }
    qCWarning(lcStore) << "set aside an unreadable file as" << QFileInfo(target).fileName();
    return target;
}

bool MakeOwnerOnlyFolder(const QString& path) {
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path,
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace Platform::Files
