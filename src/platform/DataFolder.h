#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

namespace Platform {

/// The app's one data folder, owner-only, locked against a second copy of the app.
class DataFolder {
public:
    /// The default location (the platform's app data folder) or `path`.
    static QString DefaultPath();

    explicit DataFolder(const QString& path);
    /// Creates the folder and takes its lock; false when another copy of the app holds it.
    bool Open(QString* error = nullptr);

    /// After a failed Open: whether the lock is held by another running copy.
    bool HeldByAnother() const { return heldByAnother; }

    QString Root() const { return root; }
    /// A path below the folder.
    QString Path(const QString& relative) const;

private:
    QString root;
    std::unique_ptr<QLockFile> lock;
    bool heldByAnother = false;
};

} // namespace Platform
