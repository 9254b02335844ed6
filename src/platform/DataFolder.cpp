/*
 * Prepares one folder for use by a single process: creates or judges it, then takes a kernel lock
 * on a file inside it and leaves a small note there. Open runs Usable before Lock, so a refused
 * folder gets no lock file. The descriptor in lockFd stays open for the object's life and stands
 * for the lock. NoteUnsaved rewrites the note through it, and the next holder's Lock reads those
 * lines before replacing them.
 */
#include "platform/DataFolder.h"
#include "platform/FaultPlan.h"
#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

QString Why(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

void Say(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// The trailing space belongs to the prefix, so the rest of the line is the bare store name:
// "unsaved notes" reads back as "notes".
const QByteArray UNSAVED = "unsaved ";

// The lock's note: who holds the folder, then a line for each store it is failing to save.
QByteArray Note(const QStringList& unsaved) {
    QByteArray note = QByteArray::number(::getpid()) + ' ' + QHostInfo::localHostName().toUtf8() + '\n';
    for (const QString& store : unsaved)
        note += UNSAVED + store.toUtf8() + '\n';
    return note;
}

void WriteNote(int fd, const QByteArray& note) {
    // Written before the file is cut to it: a note that shrinks loses nothing of the new one.
    if (::pwrite(fd, note.constData(), size_t(note.size()), 0) == note.size())
        (void)!::ftruncate(fd, note.size());
}

} // namespace

QString DataFolder::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

DataFolder::DataFolder(const QString& path)
    : root(QDir(path).absolutePath()) {}

DataFolder::~DataFolder() {
    if (lockFd >= 0)
        ::close(lockFd); // the kernel drops the lock with the last descriptor
}

bool DataFolder::Open(QString* error) {
    const QByteArray path = QFile::encodeName(root);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        if (errno != ENOENT) {
            Say(error, QStringLiteral("can't open the data folder %1: %2").arg(root, Why(errno)));
            return false;
        }
        const QString parent = QFileInfo(root).absolutePath();
        // Only the parents come from mkpath; the folder itself gets 0700 in the mkdir call, so it
        // never exists with wider rights. EEXIST means that something took the name since the
        // stat, and Usable then judges it.
        if (!QDir().mkpath(parent) || (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)) {
            Say(error, QStringLiteral("can't create the data folder %1: %2").arg(root, Why(errno)));
            return false;
        }
    }
    return Usable(error) && Lock(error);
}

bool DataFolder::Usable(QString* error) const {
    struct stat info {};
    if (::stat(QFile::encodeName(root).constData(), &info) != 0) {
        Say(error, QStringLiteral("can't open the data folder %1: %2").arg(root, Why(errno)));
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        Say(error, QStringLiteral("the data folder %1 is not a folder").arg(root));
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        Say(error,
            QStringLiteral("the data folder %1 belongs to another user; Velmora keeps what you tell it "
                           "only in a folder of your own")
                .arg(root));
        return false;
    }
    // Mode 0755 passes, as 0755 & 0022 is 0; 0775 leaves 0020 and is refused.
    if (info.st_mode & (S_IWGRP | S_IWOTH)) {
        Say(error,
            QStringLiteral("others can write to the data folder %1 (a shared folder?); Velmora keeps what "
                           "you tell it only in a folder no one else can write, so give it one of its own")
                .arg(root));
        return false;
    }
    return true;
}

bool DataFolder::Lock(QString* error) {
    const QString path = Path(QStringLiteral(".lock"));
    int fd = Sys::Open(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == EISDIR) // a folder left under the name: lock the folder itself
        fd = Sys::Open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0) {
        Say(error, QStringLiteral("can't lock the data folder %1: %2").arg(root, Why(errno)));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may set errno itself; EWOULDBLOCK is the one answer that means
        // another holder.
        const int why = errno;
        ::close(fd);
        heldByAnother = why == EWOULDBLOCK;
        Say(error, heldByAnother ? QStringLiteral("Velmora is already running with the data folder ") + root
                                 : QStringLiteral("can't lock the data folder %1: %2").arg(root, Why(why)));
        return false;
    }
    // What the last holder noted as unsaved; a damaged note is only informational.
    char previous[4096];
    // A descriptor on the folder itself can't be read this way: pread fails, the size of -1
    // becomes 0 and no store is listed.
    const ssize_t size = ::pread(fd, previous, sizeof previous, 0);
    for (const QByteArray& line : QByteArray(previous, size > 0 ? size : 0).split('\n'))
        if (line.startsWith(UNSAVED) && line.size() > UNSAVED.size())
            unsavedLastTime.append(QString::fromUtf8(line.mid(UNSAVED.size())));
    // Set only after the old note was read: NoteUnsaved writes through lockFd, and its empty list
    // replaces the last holder's lines with this process's own.
    lockFd = fd;
    NoteUnsaved({});
    return true;
}

void DataFolder::NoteUnsaved(const QStringList& stores) {
    // Keeps the write and the cut of one note together; two threads mixing them could cut one note
    // to the other's length.
    std::lock_guard lock(noteMutex);
    if (lockFd >= 0)
        WriteNote(lockFd, Note(stores));
}

// An absolute `relative` comes back unchanged, as QDir::filePath does.
QString DataFolder::Path(const QString& relative) const {
    return QDir(root).filePath(relative);
}

} // namespace Platform
