#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

class QDateTime;

namespace Platform::Files {

/// Writes `bytes` to `path` durably: into a uniquely named file beside it (created 0600,
/// exclusively, never through a symlink), synced, renamed into place, and the folder synced.
/// On any failure the old file is left as it was and false is returned.
bool WriteAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

/// What reading a whole file gave. A read *error* (I/O error, permission, a short read) is
/// not bad content: a store that meets one leaves the file alone for the rest of the run.
struct ReadResult {
    enum Status { Missing, Error, Ok } status = Missing;
    QByteArray bytes;
    QString error; ///< why, for an error
    bool IsOk() const { return status == Ok; }
};
ReadResult ReadFile(const QString& path);

/// The whole file, or nothing when it is missing or can't be read.
std::optional<QByteArray> Read(const QString& path);

/// Copies a file that can't be read to `path.unreadable-<time>` so that nothing written later
/// replaces it. Returns the copy's path, or an empty text when nothing was copied.
QString SetAside(const QString& path);
/// Keeps `bytes` (a damaged record held elsewhere) as `path.unreadable-<time>`; the copy's
/// path, or an empty text when it could not be written.
QString SetAsideBytes(const QString& path, const QByteArray& bytes);

/// Name of the copy that `SetAside` makes for `path` at `when`.
QString SetAsideName(const QString& path, const QDateTime& when);

/// Creates the folder (and its parents) readable by the owner only; an existing folder is
/// left as it is.
bool MakeOwnerOnlyFolder(const QString& path);

} // namespace Platform::Files
