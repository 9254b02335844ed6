#include "app/FirstPictures.h"
#include <algorithm>
#include <cmath>

namespace App {

namespace {

constexpr double UNITS_WIDE = 1080, UNITS_HIGH = 1920; // the scenes' canvas

// The pixel size of a piece `width` × `height` units wide, as Piece.qml computes it.
QSize PieceSize(double width, double height, QSize window, double devicePixelRatio) {
    const double scale = std::min(double(window.width()) / UNITS_WIDE, double(window.height()) / UNITS_HIGH) *
                         devicePixelRatio;
    return {int(std::ceil(width * scale)), int(std::ceil(height * scale))};
}

} // namespace

QList<ScenePicture> FirstPictures(const QString& scene, QSize window, double devicePixelRatio) {
    if (scene != QLatin1String("LoadingScene") || window.isEmpty())
        return {};
    return {{QStringLiteral(":/assets/art/loading/title.svg"),
             PieceSize(UNITS_WIDE, UNITS_HIGH, window, devicePixelRatio)}};
}

} // namespace App
