#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace Platform::Files {

/// Writes `bytes` to `path` durably: into a file beside it, synced, renamed into place, and
/// the folder synced. On any failure the old file is left as it was and false is returned.
bool WriteAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

/// The whole file, or nothing when it is missing or can't be read.
std::optional<QByteArray> Read(const QString& path);

/// Copies a file that can't be read to `path.unreadable-<time>` so that nothing written later
/// replaces it. Returns the copy's path, or an empty text when nothing was copied.
QString SetAside(const QString& path);

/// Name of the copy that `SetAside` makes for `path` at `when`.
QString SetAsideName(const QString& path, const QDateTime& when);

/// Creates the folder (and its parents) readable by the owner only.
bool MakeOwnerOnlyFolder(const QString& path);

} // namespace Platform::Files
