#pragma once
#include <QString>
#include <QStringList>
#include <mutex>

namespace Platform {

/// The app's one data folder, owner-only, locked against a second copy of the app.
///
/// A folder the app creates is made owner-only. An existing one is used as it is when it
/// belongs to the user and no one else can write it; otherwise `Open` refuses with the reason
/// and changes nothing (a shared temporary folder, a folder of another user). Nothing is ever
/// chmod-ed through a symlink. The lock is the kernel's (an advisory lock on ".lock", which
/// ends with its process), so a lock left by a copy that is gone, on any host, is taken over;
/// the file's content (process id and host) is only informational, but for one line a
/// store that the holder is failing to save: after a crash it tells the next run what was
/// lost.
class DataFolder {
public:
    /// The default location (the platform's app data folder) or `path`.
    static QString DefaultPath();

    explicit DataFolder(const QString& path);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    /// Creates or checks the folder and takes its lock; false (with the reason) when it can't
    /// be used or another running copy of the app holds it.
    bool Open(QString* error = nullptr);

    /// After a failed Open: whether the lock is held by another running copy.
    bool HeldByAnother() const { return heldByAnother; }

    /// The stores that the last holder of the folder was failing to save when it ended
    /// (read from the lock's note before it is taken over).
    QStringList UnsavedLastTime() const { return unsavedLastTime; }
    /// Notes in the lock which stores are failing to save now, in place and without a sync
    /// (the note must outlive the process, not the machine): best effort, as the disk may be
    /// the reason. Safe from any thread.
    void NoteUnsaved(const QStringList& stores);

    QString Root() const { return root; }
    /// A path below the folder.
    QString Path(const QString& relative) const;

private:
    bool Usable(QString* error) const;
    bool Lock(QString* error);

    QString root;
    int lockFd = -1;
    std::mutex noteMutex;
    QStringList unsavedLastTime;
    bool heldByAnother = false;
};

} // namespace Platform
