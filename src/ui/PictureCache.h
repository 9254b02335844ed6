#pragma once
#include "ui/Pictures.h"
#include <QByteArray>
#include <QRgb>
#include <QString>
#include <optional>

namespace Ui {

/// Decoded pictures kept on disk between runs, one file a picture, so that a start reads
/// what an earlier run decoded instead of drawing every SVG again.
///
/// A file is named after a hash of everything that made it: the source's bytes, the pixel
/// size, whether it was trimmed and the tint. New art at the same path, another size or
/// another period's colour therefore never finds an old file. A file is trusted only when it
/// reads back whole (its header names the same key and a checksum covers the pixels); any
/// other file is removed, so that the picture is decoded and written again. The folder is
/// bounded: `Prune` removes the files used longest ago. Nothing here is a store: losing the
/// folder loses only time. Safe from any thread (each call works on its own file).
class PictureCache {
public:
    /// What a picture is made from. `content` is the source's bytes as read.
    struct Key {
        QByteArray content;
        QSize pixels;
        bool trimmed = false;
        QRgb tint = 0xffffffff; // opaque white: not tinted
    };

    PictureCache(const QString& folder, qint64 limitBytes);

    QString Folder() const { return folder; }
    qint64 Limit() const { return limitBytes; }

    /// The file's name for `key`: hex of a SHA-256 over its parts.
    static QString NameOf(const Key& key);

    /// The picture kept under `name`, or nothing (no file, or one that isn't whole, which is
    /// removed). A hit marks the file as used now.
    std::optional<TrimmedPicture> Read(const QString& name) const;
    /// Keeps `picture` under `name`: written beside its place and renamed over it, so that
    /// a reader sees the old file, the new one or none. False when it can't be written.
    bool Write(const QString& name, const TrimmedPicture& picture) const;

    /// Removes the files used longest ago until the folder holds at most the limit, and
    /// files left half-written by an earlier run.
    void Prune() const;

private:
    QString PathOf(const QString& name) const;

    QString folder;
    qint64 limitBytes;
};

} // namespace Ui
