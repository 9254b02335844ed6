#pragma once
#include <QList>
#include <QSize>
#include <QString>

namespace App {

/// A picture that a scene's first frame draws: its path and the pixel size it is drawn at.
struct ScenePicture {
    QString path;
    QSize pixels;
    bool operator==(const ScenePicture&) const = default;
};

/// The drawings that the first frame of `scene` waits for in a window of `window` pixels,
/// known before the scene exists, so that they can be decoded while it is compiled and made:
/// the loading scene's backdrop, which covers the whole canvas and is drawn at the size a
/// `Piece` takes there. Other scenes: none (their first frame comes while another is shown).
QList<ScenePicture> FirstPictures(const QString& scene, QSize window, double devicePixelRatio);

} // namespace App
