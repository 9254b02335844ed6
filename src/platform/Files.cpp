/*
 * Reads whole files, and replaces them so that a crash leaves the old content or the new, not a
 * mix. WriteAtomic fills and syncs a temporary file, then renames it over the target; SetAside
 * joins ReadFile and that same write to keep a copy of bad content under another name. Opens,
 * reads, writes, syncs and renames go through Sys, so an installed fault plan can reach them.
 */
#include "platform/Files.h"
#include "platform/FaultPlan.h"
#include "platform/Log.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Files {

namespace {

// Makes the rename itself last through a power cut, as the new name lives in the folder. Best
// effort: the file is already replaced, so a failure here is not reported.
void SyncFolder(const QString& folder) {
    const int fd = Sys::Open(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    Sys::Sync(fd);
    Sys::Close(fd);
}

QString Reason(const QString& what, int error) {
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

// Reads errno as it stands, so it must run before any cleanup call; returns false so that a caller
// can return it directly.
bool Fail(QString* error, const QString& what) {
    if (error)
        *error = Reason(what, errno);
    return false;
}

// A fresh name beside `path`, created exclusively so that no other file or link is reused.
int CreateTemporary(const QString& path, QString& temp) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = path + QStringLiteral(".tmp-") + QString::number(QRandomGenerator::system()->generate64(), 36);
        const int fd = Sys::Open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        // Only a taken name is worth another try; after 16 of them errno is still EEXIST for the
        // caller's message.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool WriteAtomic(const QString& path, const QByteArray& bytes, QString* error) {
    const QString folder = QFileInfo(path).absolutePath();
    QString temp;
    const int fd = CreateTemporary(path, temp);
    if (fd < 0)
        return Fail(error, QStringLiteral("can't create a file beside ") + path);
    auto abandon = [&](const QString& what) {
        Fail(error, what + path);
        Sys::Close(fd);
        ::unlink(QFile::encodeName(temp).constData());
        return false;
    };
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A write may store less than asked: 60 of 100 bytes moves `done` to 60, and the next
        // round offers the other 40.
        const ssize_t n = Sys::Write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return abandon(QStringLiteral("can't write "));
        done += n;
    }
    // Synced before the rename; otherwise a crash could leave the target's name on content that
    // never reached the disk.
    if (Sys::Sync(fd) != 0)
        return abandon(QStringLiteral("can't sync "));
    Sys::Close(fd);
    if (Sys::Rename(temp, path) != 0) {
        Fail(error, QStringLiteral("can't replace ") + path);
        ::unlink(QFile::encodeName(temp).constData());
        return false;
    }
    SyncFolder(folder);
    return true;
}

ReadResult ReadFile(const QString& path) {
    ReadResult out;
    // O_NOFOLLOW makes a link at this name an error and not a missing file.
    const int fd = Sys::Open(path, O_RDONLY | O_NOFOLLOW);
    if (fd < 0) {
        if (errno != ENOENT) {
            out.status = ReadResult::Error;
            out.error = Reason(QStringLiteral("can't open ") + path, errno);
        }
        return out;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        out.status = ReadResult::Error;
        out.error = path + QStringLiteral(" is not a plain file");
        Sys::Close(fd);
        return out;
    }
    out.bytes.resize(qsizetype(info.st_size));
    qsizetype done = 0;
    for (;;) {
        // A full buffer grows before the next read, so a result of 0 can only mean the end: after
        // 100 bytes of a 100-byte file it goes to 65636, the next read gives 0 and truncate
        // returns to 100.
        if (done == out.bytes.size())
            out.bytes.resize(done + 65536); // the file grew since the stat
        const ssize_t n = Sys::Read(fd, out.bytes.data() + done, size_t(out.bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out = {ReadResult::Error, {}, Reason(QStringLiteral("can't read ") + path, errno)};
            Sys::Close(fd);
            return out;
        }
        if (n == 0)
            break;
        done += n;
    }
    Sys::Close(fd);
    // Fewer bytes than fstat reported is an error; passed on as Ok, the cut content could be taken
    // for a damaged file and set aside.
    if (done < qsizetype(info.st_size)) // the file ended before its own length
        return {ReadResult::Error, {}, path + QStringLiteral(": short read")};
    out.bytes.truncate(done);
    out.status = ReadResult::Ok;
    return out;
}

std::optional<QByteArray> Read(const QString& path) {
    ReadResult r = ReadFile(path);
    if (!r.IsOk())
        return std::nullopt;
    return std::move(r.bytes);
}

QString SetAsideName(const QString& path, const QDateTime& when) {
    return path + QStringLiteral(".unreadable-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString SetAsideBytes(const QString& path, const QByteArray& bytes) {
    QString target = SetAsideName(path, QDateTime::currentDateTime());
    // Names go by the second, so another copy within the same second gets "-2". The check matters
    // because WriteAtomic's rename would replace an earlier copy.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = SetAsideName(path, QDateTime::currentDateTime()) + QStringLiteral("-%1").arg(n);
    QString error;
    if (!WriteAtomic(target, bytes, &error)) {
        qCCritical(lcStore) << "could not set aside" << path << error;
        return {};
    }
    qCWarning(lcStore) << "set aside an unreadable file as" << QFileInfo(target).fileName();
    return target;
}

// Copies, and leaves the original in place. An empty name means missing or failed; only a failure
// is logged.
QString SetAside(const QString& path) {
    const ReadResult r = ReadFile(path);
    if (r.status == ReadResult::Missing)
        return {};
    if (!r.IsOk()) {
        qCCritical(lcStore) << "could not set aside" << r.error;
        return {};
    }
    return SetAsideBytes(path, r.bytes);
}

bool MakeOwnerOnlyFolder(const QString& path) {
    if (QFileInfo(path).isDir())
        return true; // used as it is: nothing is chmod-ed after the fact
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The mode goes in with mkdir, so the folder doesn't exist for a moment with wider rights.
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || errno == EEXIST;
}

} // namespace Platform::Files
