#pragma once
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QUrl>

namespace Ui {

/// A picture cut down to the rectangle that holds its painted pixels: `offset` is where that
/// rectangle lies in the whole picture of `whole` pixels. An empty image: nothing is painted.
struct TrimmedPicture {
    QImage image;
    QPoint offset;
    QSize whole;
};

/// Decoded pictures shared by the whole app, by path, pixel size and tint, so that each is
/// decoded once at the size it is drawn. Safe from any thread; a picture that another thread
/// is decoding is waited for, not decoded again. Once `KeepOnDisk` names a folder, what is
/// decoded is also kept there for later runs (see PictureCache).
namespace Pictures {

/// Opaque white: a picture as drawn, not tinted.
constexpr QRgb UNTINTED = 0xffffffff;

/// From now on, pictures are read from and kept in `folder`, bounded to `limitBytes`
/// (pruned on a worker thread at once). An empty folder: memory only.
void KeepOnDisk(const QString& folder, qint64 limitBytes = 96ll * 1024 * 1024);

/// The path a picture's URL names: ":/…" for a resource, else the local file.
QString PathOf(const QUrl& url);

/// The picture at `path` (a resource ":/…" or a file) scaled into `pixels` keeping its
/// aspect, premultiplied, its channels multiplied by `tint`. A picture that can't be read is
/// null and logged.
QImage Decoded(const QString& path, QSize pixels, QRgb tint = UNTINTED);

/// The picture stretched to exactly `pixels`, trimmed to its painted pixels plus a transparent margin of
/// `MARGIN`, so that smooth scaling at the edges samples exactly what the whole picture would.
TrimmedPicture Trimmed(const QString& path, QSize pixels);

/// Starts decoding and trimming on a worker thread, for a picture that is not drawn yet:
/// `soon` for one the coming frame draws, which goes before those decoded ahead of need.
void Prefetch(const QString& path, QSize pixels, bool soon = false);
/// Starts what `Decoded` would do on a worker thread, for the coming frame.
void PrefetchDecoded(const QString& path, QSize pixels, QRgb tint = UNTINTED);

/// `image` with its premultiplied channels multiplied by `tint`'s (alpha kept).
QImage Tinted(const QImage& image, QRgb tint);

/// The rectangle of `image` that holds its pixels of nonzero alpha, grown by `margin` within
/// the image; empty when every pixel is transparent.
QRect PaintedBounds(const QImage& image, int margin);

constexpr int MARGIN = 2;

} // namespace Pictures
} // namespace Ui
